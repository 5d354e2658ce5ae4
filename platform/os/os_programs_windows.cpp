// The Windows side of os::System's started programs: starting one through the shell, its
// exit code from its process handle, letting it go, and opening a web address.
#include "platform/os/os.h"
#include "platform/os/windows_api.h"

#include <shellapi.h>

#include <map>
#include <mutex>

namespace os {
namespace {

// The process handles of the programs started and not yet released; only these are asked
// for an exit code, and each is closed once, when its program is released.
class StartedPrograms {
public:
    void Add(DWORD id, HANDLE process)
    {
        const std::lock_guard lock(mutex_);
        programs_[id] = process;
    }

    // Nothing while the program runs, or when it is not one of ours.
    std::optional<int> ExitCode(DWORD id)
    {
        const std::lock_guard lock(mutex_);
        const auto program = programs_.find(id);
        if (program == programs_.end() || WaitForSingleObject(program->second, 0) == WAIT_TIMEOUT)
            return std::nullopt;
        DWORD code = 0;
        if (!GetExitCodeProcess(program->second, &code))
            return -1;
        return static_cast<int>(code);
    }

    void Release(DWORD id)
    {
        const std::lock_guard lock(mutex_);
        const auto program = programs_.find(id);
        if (program == programs_.end())
            return;
        CloseHandle(program->second);
        programs_.erase(program);
    }

private:
    std::mutex mutex_;
    std::map<DWORD, HANDLE> programs_;
};

StartedPrograms& Started()
{
    static StartedPrograms programs;
    return programs;
}

std::optional<DWORD> IdOf(const StartedProgram& program)
{
    const auto id = static_cast<DWORD>(program.Id);
    if (program.Id <= 0 || id != program.Id)
        return std::nullopt;
    return id;
}

}  // namespace

std::optional<StartedProgram> System::StartProgram(const std::string& Path) const
{
    // The shell would open a folder in the file manager: only files are started.
    if (!FileExists(Path))
        return std::nullopt;
    const std::wstring file = WideText(Path);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // The process handle back; no error box of the shell's own, since callers report the failure.
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.lpFile = file.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute))
        return std::nullopt;
    if (execute.hProcess == nullptr)
        return std::nullopt;  // the shell handed the file to a program already running
    const DWORD id = GetProcessId(execute.hProcess);
    if (id == 0) {
        CloseHandle(execute.hProcess);
        return std::nullopt;
    }
    Started().Add(id, execute.hProcess);
    return StartedProgram{id};
}

std::optional<int> System::ProgramExitCode(const StartedProgram& Program) const
{
    const auto id = IdOf(Program);
    return id ? Started().ExitCode(*id) : std::nullopt;
}

void System::ReleaseProgram(const StartedProgram& Program) const
{
    if (const auto id = IdOf(Program))
        Started().Release(*id);
}

bool System::OpenUrl(const std::string& Url) const
{
    if (Url.empty() || Url.front() == '-')
        return false;  // refused on every system, as on Linux where it would be an option
    // ShellExecute's result is above 32 when it started something.
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", WideText(Url).c_str(), nullptr, nullptr, SW_SHOW));
    return result > 32;
}

}  // namespace os
