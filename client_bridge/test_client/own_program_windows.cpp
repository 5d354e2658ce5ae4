// The Windows side of the stand-in client's own program file and detached copy.
#include "client_bridge/test_client/own_program.h"

#include "platform/os/windows_api.h"

#include <stdexcept>
#include <string>

namespace test_client {
namespace {

[[noreturn]] void ThrowSystemError(const std::string& what)
{
    throw std::runtime_error(what + ": system error " + std::to_string(GetLastError()));
}

}  // namespace

std::filesystem::path OwnProgramPath()
{
    // The longest path the wide calls take: no second try with a larger buffer is needed.
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        ThrowSystemError("cannot tell the program file");
    }
    path.resize(length);
    return path;
}

// No console and a process group of its own, so neither a console closing nor Ctrl+C
// sent to the starter's group reaches it; no inherited handles, so it holds none of the
// starter's pipes open.
void StartDetachedCopy(const std::filesystem::path& Program)
{
    std::wstring commandLine = L"\"" + Program.wstring() + L"\" ";
    commandLine.append(kDetachedCopyArgument.begin(), kDetachedCopyArgument.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(Program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process)) {
        ThrowSystemError("cannot start the detached copy");
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace test_client
