// The Windows side of os::System's process list and termination, from the tool-help
// process snapshot.
#include "platform/os/os.h"
#include "platform/os/windows_api.h"

#include <tlhelp32.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace os {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Null when the system gives no handle.
Handle Owned(HANDLE handle)
{
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Calls visit with each entry of a snapshot of all processes, from the first to the last.
void ForEachProcessEntry(const std::function<void(const PROCESSENTRY32W&)>& visit)
{
    const Handle snapshot = Owned(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        visit(entry);
}

// The user a token runs for.
std::optional<std::string> UserSidOf(HANDLE token)
{
    DWORD bytes = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &bytes);
    std::string buffer(bytes, '\0');
    if (bytes == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), bytes, &bytes))
        return std::nullopt;
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
    return std::string(static_cast<const char*>(sid), GetLengthSid(sid));
}

std::optional<std::string> UserOfProcess(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return std::nullopt;
    const Handle owned(token);
    return UserSidOf(token);
}

const std::string& CurrentUser()
{
    static const std::string user = UserOfProcess(GetCurrentProcess()).value_or("");
    return user;
}

// A process that has not ended and runs for the current user.
bool IsLiveAndOurs(HANDLE process)
{
    return WaitForSingleObject(process, 0) == WAIT_TIMEOUT && !CurrentUser().empty() &&
           UserOfProcess(process) == CurrentUser();
}

// The full path of the process's program file; empty when the system does not tell.
std::wstring ImagePathOf(HANDLE process)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = static_cast<DWORD>(path.size());
        if (QueryFullProcessImageNameW(process, 0, path.data(), &length)) {
            path.resize(length);
            return path;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

constexpr DWORD kQueryRights = PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE;

// The entry's process when it is live and ours; a name the code page lacks characters
// for keeps them as "?", and a path it cannot hold is left out.
std::optional<ProcessInfo> Describe(const PROCESSENTRY32W& entry)
{
    const Handle process(OpenProcess(kQueryRights, FALSE, entry.th32ProcessID));
    if (!process || !IsLiveAndOurs(process.get()))
        return std::nullopt;
    const std::wstring_view name(entry.szExeFile);
    return ProcessInfo{
        entry.th32ProcessID,
        Utf16ToWindows1252(std::u16string_view(reinterpret_cast<const char16_t*>(name.data()), name.size())),
        EngineText(ImagePathOf(process.get())).value_or("")};
}

// Whether the process behind the handle is still the listed one: live, ours, and running the
// same program file, or under the same name when the listing had no path. The handle keeps
// its id from being reused, so the snapshot's entry for that id is this very process.
bool IsSameProcess(HANDLE process, const ProcessInfo& listed)
{
    if (!IsLiveAndOurs(process))
        return false;
    if (!listed.ImagePath.empty())
        return EngineText(ImagePathOf(process)) == listed.ImagePath;
    bool same = false;
    ForEachProcessEntry([&](const PROCESSENTRY32W& entry) {
        if (entry.th32ProcessID == listed.Id)
            same = same || Describe(entry).value_or(ProcessInfo{}).ImageName == listed.ImageName;
    });
    return same;
}

}  // namespace

std::vector<ProcessInfo> System::ListProcesses() const
{
    std::vector<ProcessInfo> processes;
    const DWORD self = GetCurrentProcessId();
    ForEachProcessEntry([&](const PROCESSENTRY32W& entry) {
        if (entry.th32ProcessID == self)
            return;
        if (auto process = Describe(entry))
            processes.push_back(std::move(*process));
    });
    return processes;
}

bool System::TerminateProcess(const ProcessInfo& Process) const
{
    const auto id = static_cast<DWORD>(Process.Id);
    if (Process.Id <= 0 || id != Process.Id || id == GetCurrentProcessId())
        return false;
    const Handle process(OpenProcess(PROCESS_TERMINATE | kQueryRights, FALSE, id));
    return process && IsSameProcess(process.get(), Process) && ::TerminateProcess(process.get(), 0);
}

}  // namespace os
