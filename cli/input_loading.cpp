#include "cli/input_loading.h"

#include "text/exceptions.h"
#include "text/files.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace {

void RequireFile(const std::string& path, const char* what)
{
    if (!FileExists(path))
        throw Exception(std::string(what) + " \"" + path + "\" does not exist");
}

std::string SizeOf(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(SystemPath(path), error);
    return error ? "size unknown" : ReadableSize(bytes);
}

}  // namespace

std::string ReadableSize(std::uintmax_t bytes)
{
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static constexpr std::array<const char*, 5> kUnits = {"kB", "MB", "GB", "TB", "PB"};
    double size = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    // 999.95 would print as 1000.0 in the smaller unit.
    while (size >= 999.95 && unit + 1 < kUnits.size()) {
        size /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, kUnits[unit]);
    return text;
}

void LoadWithinMemory(const std::string& path, const std::function<void()>& load)
{
    // A size beyond what a string can hold is the same trouble as memory running out.
    const auto notEnough = [&] {
        return Exception("not enough memory to load \"" + path + "\" (" + SizeOf(path) + ")");
    };
    try {
        load();
    } catch (const std::bad_alloc&) {
        throw notEnough();
    } catch (const std::length_error&) {
        throw notEnough();
    }
}

void LoadInputs(TALLOXRec& converter, const ConvertOptions& options)
{
    RequireFile(options.PostingsFile, "postings file");
    if (!options.BalanceFile.empty())
        RequireFile(options.BalanceFile, "balance file");
    if (!options.OpeningBalanceFile.empty())
        RequireFile(options.OpeningBalanceFile, "opening-balance file");
    LoadSettingsFiles(converter, options, LoadWithinMemory);
}
