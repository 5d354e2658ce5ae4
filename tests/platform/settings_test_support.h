#pragma once

// A private settings location for tests of the per-user settings file.

#include "support/scoped_environment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallox-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Where the Skovrand product's settings live under a settings folder.
inline std::filesystem::path SkovrandSettings(const std::filesystem::path& configFolder)
{
    return configFolder / "Orbec Informatik" / "Orbec:Skovrand.conf";
}
