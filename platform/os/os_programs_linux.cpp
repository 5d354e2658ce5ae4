// The Linux side of os::System's started programs: starting one, its exit code, letting
// it go, and opening a web address through xdg-open.
#include "platform/os/os.h"

#include "text/codepage.h"
#include "text/files.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace os {
namespace {

// Set up so the child starts with default signal handling and no blocked signals,
// whatever this process or the calling thread has set up for itself.
class SpawnAttributes {
public:
    explicit SpawnAttributes(short extraFlags)
    {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_init(&attributes_);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_,
                                 static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extraFlags));
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// A wait status as an exit code: the code the program gave, or 128 + the signal that ended it.
int ExitCodeOf(int status)
{
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// A detached thread waits for a child nobody waits for any more, so it leaves no zombie.
// The child's id cannot be reused before that wait returns, so no other process is reaped.
void ReapWhenEnded(pid_t pid)
{
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread to spare the child stays a zombie once it ends, until this process ends.
    }
}

// The programs started and not yet released, each with its exit code once reaped. Only
// these ids are ever waited for, so children that other code started are left alone.
class StartedPrograms {
public:
    void Add(pid_t pid)
    {
        const std::lock_guard lock(mutex_);
        programs_[pid] = std::nullopt;
    }

    // Nothing while the program runs, or when it is not one of ours.
    std::optional<int> ExitCode(pid_t pid)
    {
        const std::lock_guard lock(mutex_);
        const auto program = programs_.find(pid);
        if (program == programs_.end()) {
            return std::nullopt;
        }
        if (!program->second) {
            program->second = Reap(pid);
        }
        return program->second;
    }

    void Release(pid_t pid)
    {
        const std::lock_guard lock(mutex_);
        const auto program = programs_.find(pid);
        if (program == programs_.end()) {
            return;
        }
        const bool running = !program->second && !Reap(pid);
        programs_.erase(program);
        if (running) {
            ReapWhenEnded(pid);
        }
    }

private:
    // The exit code when the program has ended; nothing while it runs. -1 when other code
    // reaped it first: it has ended, but its code is lost.
    static std::optional<int> Reap(pid_t pid)
    {
        int status = 0;
        pid_t result = 0;
        do {
            result = waitpid(pid, &status, WNOHANG);
        } while (result == -1 && errno == EINTR);
        if (result == 0) {
            return std::nullopt;
        }
        return result == pid ? ExitCodeOf(status) : -1;
    }

    std::mutex mutex_;
    std::map<pid_t, std::optional<int>> programs_;
};

// xdg-open ends at once when it hands the address to the desktop's opener, or finds no
// browser; when it runs a browser itself it ends only with that browser, which has started.
constexpr auto kOpenerVerdictWait = std::chrono::seconds(2);

// The child's exit code once it has ended within the wait; nothing while it still runs.
std::optional<int> ExitCodeWithin(pid_t pid, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid)
            return ExitCodeOf(status);
        if (result == -1 && errno != EINTR)
            return -1;  // reaped elsewhere: ended, its code lost
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

StartedPrograms& Started()
{
    static StartedPrograms programs;
    return programs;
}

std::optional<pid_t> IdOf(const StartedProgram& program)
{
    const auto pid = static_cast<pid_t>(program.Id);
    if (pid <= 0 || pid != program.Id) {
        return std::nullopt;
    }
    return pid;
}

}  // namespace

std::optional<StartedProgram> System::StartProgram(const std::string& Path) const
{
    // posix_spawn, unlike posix_spawnp, runs no shell for a file that is no program:
    // the failure to run it comes back here as an error.
    std::string path = SystemPath(Path).string();
    char* arguments[] = {path.data(), nullptr};
    const SpawnAttributes attributes(0);
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, attributes.Get(), arguments, environ) != 0) {
        return std::nullopt;
    }
    Started().Add(pid);
    return StartedProgram{pid};
}

std::optional<int> System::ProgramExitCode(const StartedProgram& Program) const
{
    const auto pid = IdOf(Program);
    return pid ? Started().ExitCode(*pid) : std::nullopt;
}

void System::ReleaseProgram(const StartedProgram& Program) const
{
    if (const auto pid = IdOf(Program)) {
        Started().Release(*pid);
    }
}

bool System::OpenUrl(const std::string& Url) const
{
    if (Url.empty() || Url.front() == '-') {
        return false;  // xdg-open would take it for an option
    }
    std::string program = "xdg-open";
    std::string url = Windows1252ToUtf8(Url);
    char* arguments[] = {program.data(), url.data(), nullptr};
    // Its own session, so the browser it may leave running does not belong to this one.
    const SpawnAttributes attributes(POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, attributes.Get(), arguments, environ) != 0) {
        return false;
    }
    if (const std::optional<int> exitCode = ExitCodeWithin(pid, kOpenerVerdictWait)) {
        return *exitCode == 0;
    }
    ReapWhenEnded(pid);
    return true;
}

}  // namespace os
