// The Linux side of os::System's process list and termination, read from /proc.
#include "platform/os/os.h"
#include "platform/os/read_system_file.h"

#include "text/codepage.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <memory>

namespace os {
namespace {

std::string ProcFile(pid_t pid, const char* name)
{
    return "/proc/" + std::to_string(pid) + "/" + name;
}

// Empty for a process that has vanished, also while it is read.
std::string ReadProcFile(pid_t pid, const char* name)
{
    return ReadSystemFile(ProcFile(pid, name));
}

// The value after "Name:" on its line of /proc/<pid>/status, blanks and tabs dropped.
std::string_view StatusField(std::string_view status, std::string_view name)
{
    for (std::size_t start = 0; start < status.size();) {
        const std::size_t end = std::min(status.find('\n', start), status.size());
        std::string_view line = status.substr(start, end - start);
        if (line.starts_with(name) && line.substr(name.size()).starts_with(':')) {
            line.remove_prefix(name.size() + 1);
            return line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
        }
        start = end + 1;
    }
    return {};
}

// A live process of the current user: not vanished, not ended and waiting to be reaped.
bool IsLiveAndOurs(pid_t pid)
{
    const std::string status = ReadProcFile(pid, "status");
    const std::string_view state = StatusField(status, "State");
    const std::string_view uids = StatusField(status, "Uid");  // real, effective, saved, file system
    uid_t realUid = 0;
    const bool uidRead = std::from_chars(uids.data(), uids.data() + uids.size(), realUid).ec == std::errc{};
    return !state.empty() && state[0] != 'Z' && state[0] != 'X' && uidRead && realUid == getuid();
}

// The program file's path as the system names it; empty when it cannot be read, as for
// processes that are not dumpable.
std::string ImagePathOf(pid_t pid)
{
    constexpr std::string_view kDeleted = " (deleted)";
    std::string path(4096, '\0');
    const ssize_t length = readlink(ProcFile(pid, "exe").c_str(), path.data(), path.size());
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (path.ends_with(kDeleted)) {
        path.resize(path.size() - kDeleted.size());
    }
    return Utf8ToWindows1252(path);
}

// The name the process runs under, at most 15 bytes; the fallback when its path is unreadable.
std::string CommandNameOf(pid_t pid)
{
    std::string name = ReadProcFile(pid, "comm");
    if (name.ends_with('\n')) {
        name.pop_back();
    }
    return Utf8ToWindows1252(name);
}

// Named after its program file, or after the name it runs under when the path is unreadable.
std::optional<ProcessInfo> Describe(pid_t pid)
{
    if (!IsLiveAndOurs(pid)) {
        return std::nullopt;
    }
    ProcessInfo process{pid, {}, ImagePathOf(pid)};
    process.ImageName =
        process.ImagePath.empty() ? CommandNameOf(pid) : process.ImagePath.substr(process.ImagePath.rfind('/') + 1);
    if (process.ImageName.empty()) {
        return std::nullopt;  // it ended while being read
    }
    return process;
}

// Whether the process with this id is still the listed one: live, ours, and running the
// same program file, or under the same name when the listing had no path.
bool IsSameProcess(pid_t pid, const ProcessInfo& listed)
{
    if (!IsLiveAndOurs(pid)) {
        return false;
    }
    return listed.ImagePath.empty() ? CommandNameOf(pid) == listed.ImageName : ImagePathOf(pid) == listed.ImagePath;
}

// The process id a folder of /proc is named after; nothing for its other entries.
std::optional<pid_t> ProcessIdOf(std::string_view name)
{
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc{} || end != name.data() + name.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// Closes the descriptor, if there is one, when it goes.
struct FileDescriptor {
    explicit FileDescriptor(long fd) : Fd(static_cast<int>(fd)) {}
    ~FileDescriptor()
    {
        if (Fd >= 0) {
            close(Fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Fd;
};

}  // namespace

std::vector<ProcessInfo> System::ListProcesses() const
{
    std::vector<ProcessInfo> processes;
    const std::unique_ptr<DIR, DirectoryCloser> proc(opendir("/proc"));
    if (!proc) {
        return processes;
    }
    while (const dirent* entry = readdir(proc.get())) {
        const auto pid = ProcessIdOf(entry->d_name);
        if (!pid || *pid == getpid()) {
            continue;
        }
        if (auto process = Describe(*pid)) {
            processes.push_back(std::move(*process));
        }
    }
    return processes;
}

bool System::TerminateProcess(const ProcessInfo& Process) const
{
    const auto pid = static_cast<pid_t>(Process.Id);
    if (pid <= 0 || pid != Process.Id || pid == getpid()) {
        return false;
    }
    // The descriptor holds on to this very process: if it ends and its id is reused after
    // the check, the signal fails instead of reaching the newcomer.
    const FileDescriptor process(syscall(SYS_pidfd_open, pid, 0));
    return process.Fd >= 0 && IsSameProcess(pid, Process) &&
           syscall(SYS_pidfd_send_signal, process.Fd, SIGTERM, nullptr, 0) == 0;
}

}  // namespace os
