// The Windows side of os::System: the registry, the program file, folders, files, time and
// text. Processes are in os_processes_windows.cpp, started programs in os_programs_windows.cpp.
#include "platform/os/os.h"
#include "platform/os/windows_api.h"

#include <io.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace os {
namespace {

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using OpenKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// The key path without separators at its ends, which the registry does not take.
std::string_view WithoutOuterBackslashes(std::string_view keyPath)
{
    while (keyPath.starts_with('\\'))
        keyPath.remove_prefix(1);
    while (keyPath.ends_with('\\'))
        keyPath.remove_suffix(1);
    return keyPath;
}

// A string value as stored, up to its first zero; nothing when it is missing or no string.
std::optional<std::wstring> QueryString(HKEY key, const std::wstring& name)
{
    for (;;) {
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return std::nullopt;
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD got = bytes;
        const LSTATUS status =
            RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &got);
        if (status == ERROR_MORE_DATA)
            continue;  // the value grew between the two calls
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return std::nullopt;
        value.resize(std::min<std::size_t>(value.find(L'\0'), got / sizeof(wchar_t)));
        return value;
    }
}

// The running program file's full path; empty when the system does not tell.
std::wstring ProgramFilePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // cut short: the path is longer than the buffer
    }
}

// A folder's path without trailing separators, a drive's root (C:\) excepted.
std::wstring WithoutTrailingBackslashes(std::wstring path)
{
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

DWORD AttributesOf(const std::string& path)
{
    return GetFileAttributesW(WideText(path).c_str());
}

// A file's identity: the serial number of its volume and its index there; nothing when it
// cannot be opened.
std::optional<std::pair<DWORD, std::uint64_t>> FileIdentity(const std::string& path)
{
    // No access asked for, and every sharing allowed: a file others hold open still tells.
    // The backup flag opens a folder too.
    const HANDLE file = CreateFileW(WideText(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool told = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (!told)
        return std::nullopt;
    return std::pair{information.dwVolumeSerialNumber,
                     (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace

std::optional<std::string> System::ReadUserRegistryString(std::string_view KeyPath, std::string_view ValueName) const
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, WideText(WithoutOuterBackslashes(KeyPath)).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const OpenKey open(key);
    const auto value = QueryString(key, WideText(ValueName));
    return value ? EngineText(*value) : std::nullopt;
}

std::uint64_t System::ProgramFileVersion() const
{
    constexpr std::uint64_t kNoVersion = ~std::uint64_t{0};
    const std::wstring path = ProgramFilePath();
    DWORD ignored = 0;
    const DWORD size = path.empty() ? 0 : GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return kNoVersion;
    std::string data(size, '\0');
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) ||
        infoSize < sizeof(VS_FIXEDFILEINFO))
        return kNoVersion;
    return (std::uint64_t{info->dwFileVersionMS} << 32) | info->dwFileVersionLS;
}

std::string System::ProgramFolder() const
{
    const std::wstring path = ProgramFilePath();
    const auto lastBackslash = path.rfind(L'\\');
    return EngineText(path.substr(0, lastBackslash == std::wstring::npos ? 0 : lastBackslash)).value_or("");
}

bool System::FileExists(const std::string& Path) const
{
    const DWORD attributes = AttributesOf(Path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool System::FolderExists(const std::string& Path) const
{
    const DWORD attributes = AttributesOf(Path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool System::PathExists(const std::string& Path) const
{
    return AttributesOf(Path) != INVALID_FILE_ATTRIBUTES;
}

bool System::SameFile(const std::string& First, const std::string& Second) const
{
    const auto first = FileIdentity(First);
    return first && first == FileIdentity(Second);
}

std::uint32_t System::TickCount() const
{
    return GetTickCount();
}

void System::Sleep(std::uint32_t Milliseconds) const
{
    ::Sleep(Milliseconds);
}

std::chrono::year_month_day System::LocalToday() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

bool System::StandardErrorIsTerminal() const
{
    return _isatty(_fileno(stderr)) != 0;
}

std::size_t System::AllowedCpuCount() const
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(process)));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string System::DocumentsFolder() const
{
    // CSIDL_PERSONAL without CSIDL_FLAG_CREATE: a missing folder is not created.
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return EngineText(WithoutTrailingBackslashes(path)).value_or("");
}

bool System::DeleteFile(const std::string& Path) const
{
    // DeleteFileW never removes a folder.
    return DeleteFileW(WideText(Path).c_str()) != 0;
}

std::string System::Utf16ToCodePage(std::u16string_view Text) const
{
    // The engine's code page is Windows-1252 on every system, whatever the system's own is.
    return Utf16ToWindows1252(Text);
}

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const std::wstring_view argument(wide[i]);
        arguments.push_back(
            Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(argument.data()), argument.size())));
    }
    LocalFree(wide);
    return arguments;
}

void UseHugePagesForLargeBuffers()
{
    // Windows gives large pages only to memory allocated as such, and only to users holding
    // the "lock pages in memory" right; there is nothing to advise for a buffer already made.
}

}  // namespace os
