// The current user's settings in a private place while a test runs: on Linux a settings
// folder of the test's own (XDG_CONFIG_HOME), on Windows a registry key of the test's own
// standing in for HKEY_CURRENT_USER. A test never touches the user's real settings.
#pragma once

#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#include "platform/os/windows_api.h"

#include <random>
#else
#include "support/scoped_environment.h"
#include "text/codepage.h"
#endif

inline void WriteFile(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

#ifndef _WIN32
// Where the Skovrand product's settings live under a settings folder.
inline std::filesystem::path SkovrandSettings(const std::filesystem::path& configFolder)
{
    return configFolder / "Orbec Informatik" / "Orbec:Skovrand.conf";
}
#endif

// Records the folder (engine text) the Skovrand product is installed in where its
// installer does, with SetSkovrandInstallFolder.
#ifdef _WIN32
class PrivateUserSettings {
public:
    PrivateUserSettings()
    {
        std::random_device random;
        name_ = L"Software\\Tallox tests " + std::to_wstring(random());
        RegCreateKeyExW(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        RegOverridePredefKey(HKEY_CURRENT_USER, key_);
    }
    ~PrivateUserSettings()
    {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
    }
    PrivateUserSettings(const PrivateUserSettings&) = delete;
    PrivateUserSettings& operator=(const PrivateUserSettings&) = delete;

    void SetSkovrandInstallFolder(const std::string& folder) const
    {
        const std::wstring value = os::WideText(folder);
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo", L"installedIn",
                        REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

private:
    std::wstring name_;
    HKEY key_ = nullptr;
};
#else
class PrivateUserSettings {
public:
    void SetSkovrandInstallFolder(const std::string& folder) const
    {
        WriteFile(SkovrandSettings(Folder()), "[ProgramInfo]\ninstalledIn=" + Windows1252ToUtf8(folder) + "\n");
    }
    // The settings folder, for settings files of any content.
    const std::filesystem::path& Folder() const { return config_.Root(); }

private:
    TempFolder config_;
    ScopedEnvironment xdg_{"XDG_CONFIG_HOME", config_.Root().string()};
};
#endif
