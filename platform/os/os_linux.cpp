// The Linux side of os::System: settings, folders, files, time and text. Processes are in
// os_processes_linux.cpp, started programs in os_programs_linux.cpp.
#include "platform/os/ini_file.h"
#include "platform/os/os.h"
#include "platform/os/read_system_file.h"

#include "text/ascii.h"
#include "text/codepage.h"
#include "text/exceptions.h"
#include "text/files.h"
#include "text/line_reader.h"

#include "text/large_buffer.h"

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace os {
namespace {

std::vector<std::string_view> KeyParts(std::string_view keyPath)
{
    std::vector<std::string_view> parts;
    while (!keyPath.empty()) {
        const auto separator = keyPath.find('\\');
        const std::string_view part = keyPath.substr(0, separator);
        if (!part.empty()) {
            parts.push_back(part);
        }
        keyPath = separator == std::string_view::npos ? std::string_view{} : keyPath.substr(separator + 1);
    }
    return parts;
}

// XDG_CONFIG_HOME when it names an absolute folder, else ~/.config.
std::optional<std::string> ConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config";
    }
    return std::nullopt;
}

struct SettingsLocation {
    std::string File;     // engine text
    std::string Section;  // UTF-8, as the settings file is written
};

// "Software\<Org>\<App>\<Rest...>" lives in "<config>/<Org>/<App>.conf", section "<Rest>"
// with its parts joined by "/".
std::optional<SettingsLocation> LocateKey(std::string_view keyPath)
{
    const auto parts = KeyParts(keyPath);
    const auto folder = ConfigFolder();
    if (parts.size() < 3 || UpperAscii(parts[0]) != "SOFTWARE" || !folder) {
        return std::nullopt;
    }
    SettingsLocation location{
        Utf8ToWindows1252(*folder) + "/" + std::string(parts[1]) + "/" + std::string(parts[2]) + ".conf", {}};
    for (std::size_t i = 3; i < parts.size(); ++i) {
        if (i > 3) {
            location.Section += '/';
        }
        location.Section += Windows1252ToUtf8(parts[i]);
    }
    return location;
}

// A folder path without trailing separators, the root excepted.
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// HOME without trailing separators; nothing when it is unset or empty.
std::optional<std::string> HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return std::nullopt;
    }
    return WithoutTrailingSlashes(home);
}

std::string_view WithoutLeadingBlanksAndTabs(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
}

// What follows the opening quote of a line Name="Value"; nothing when the line sets
// another name or its value is not quoted.
std::optional<std::string_view> QuotedValueOf(std::string_view line, std::string_view name)
{
    line = WithoutLeadingBlanksAndTabs(line);
    if (!line.starts_with(name)) {
        return std::nullopt;
    }
    line = WithoutLeadingBlanksAndTabs(line.substr(name.size()));
    if (!line.starts_with('=')) {
        return std::nullopt;
    }
    line = WithoutLeadingBlanksAndTabs(line.substr(1));
    if (!line.starts_with('"')) {
        return std::nullopt;
    }
    return line.substr(1);
}

// The text up to the closing quote, a backslash escaping the next character.
std::string Unquoted(std::string_view quoted)
{
    std::string text;
    for (std::size_t i = 0; i < quoted.size() && quoted[i] != '"'; ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) {
            ++i;
        }
        text += quoted[i];
    }
    return text;
}

// The folder a line XDG_DOCUMENTS_DIR="..." of user-dirs.dirs sets, read as xdg-user-dirs
// writes it: "$HOME/..." or an absolute path. Nothing when the line sets no such folder.
std::optional<std::string> DocumentsDirValue(std::string_view line)
{
    constexpr std::string_view kHome = "$HOME";
    const auto value = QuotedValueOf(line, "XDG_DOCUMENTS_DIR");
    if (!value) {
        return std::nullopt;
    }
    if (value->starts_with('/')) {
        return WithoutTrailingSlashes(Unquoted(*value));
    }
    const auto home = HomeFolder();
    const std::string_view rest = value->starts_with(kHome) ? value->substr(kHome.size()) : std::string_view{};
    if (!home || !(rest.starts_with('/') || rest.starts_with('"'))) {
        return std::nullopt;
    }
    return WithoutTrailingSlashes(*home + Unquoted(rest));
}

// The Documents folder that user-dirs.dirs in the settings folder sets, the last setting winning.
std::optional<std::string> ConfiguredDocumentsFolder()
{
    const auto config = ConfigFolder();
    if (!config) {
        return std::nullopt;
    }
    const std::string content = ReadSystemFile(*config + "/user-dirs.dirs");
    std::optional<std::string> folder;
    ForEachLine(content, [&folder](std::string_view line) {
        if (auto value = DocumentsDirValue(line)) {
            folder = std::move(value);
        }
    });
    return folder;
}

}  // namespace

std::string System::DocumentsFolder() const
{
    auto folder = ConfiguredDocumentsFolder();
    if (!folder) {
        const auto home = HomeFolder();
        if (!home) {
            return {};
        }
        folder = *home + "/Documents";
    }
    // A path the engine's code page cannot hold would name another folder once converted.
    return Utf8ToWindows1252Exactly(*folder).value_or(std::string{});
}

bool System::DeleteFile(const std::string& Path) const
{
    // unlink never removes a folder.
    return unlink(SystemPath(Path).c_str()) == 0;
}

std::optional<std::string> System::ReadUserRegistryString(std::string_view KeyPath, std::string_view ValueName) const
{
    const auto location = LocateKey(KeyPath);
    if (!location) {
        return std::nullopt;
    }
    std::string content;
    try {
        content = ReadWholeFile(location->File);
    } catch (const EFOpenError&) {
        return std::nullopt;
    }
    const auto value = ReadIniValue(content, location->Section, Windows1252ToUtf8(ValueName));
    if (!value) {
        return std::nullopt;
    }
    return Utf8ToWindows1252(*value);
}

std::uint64_t System::ProgramFileVersion() const
{
    // The build stamps the project version into this file; there is no resource to miss.
    return (std::uint64_t{TALLOX_FILE_VERSION_MS} << 32) | TALLOX_FILE_VERSION_LS;
}

std::string System::ProgramFolder() const
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    const auto lastSlash = path.rfind('/');
    // A folder the code page cannot name would become another folder: no folder at all.
    return Utf8ToWindows1252Exactly(path.substr(0, lastSlash == std::string::npos ? 0 : lastSlash)).value_or("");
}

bool System::FileExists(const std::string& Path) const
{
    struct stat status {};
    return stat(SystemPath(Path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool System::FolderExists(const std::string& Path) const
{
    struct stat status {};
    return stat(SystemPath(Path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool System::PathExists(const std::string& Path) const
{
    struct stat status {};
    return stat(SystemPath(Path).c_str(), &status) == 0;
}

bool System::SameFile(const std::string& First, const std::string& Second) const
{
    struct stat first {};
    struct stat second {};
    return stat(SystemPath(First).c_str(), &first) == 0 && stat(SystemPath(Second).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::uint32_t System::TickCount() const
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void System::Sleep(std::uint32_t Milliseconds) const
{
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

std::chrono::year_month_day System::LocalToday() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

bool System::StandardErrorIsTerminal() const
{
    return isatty(STDERR_FILENO) == 1;
}

std::size_t System::AllowedCpuCount() const
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string System::Utf16ToCodePage(std::u16string_view Text) const
{
    // The engine's code page is Windows-1252 on every system, whatever the locale says.
    return Utf16ToWindows1252(Text);
}

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    return {argv, argv + argc};
}

void UseHugePagesForLargeBuffers()
{
    // From 1 MB a block gets a mapping of its own, returned whole when freed. The C
    // library otherwise raises that threshold after the first large block is freed
    // and keeps later blocks' freed pages in its heap: 14 MB more at the peak of a
    // 1,000,000-posting conversion. Smaller thresholds cost time for no memory.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    SetLargeBufferAdvisor([](void* start, std::size_t bytes) { madvise(start, bytes, MADV_HUGEPAGE); });
}

}  // namespace os
