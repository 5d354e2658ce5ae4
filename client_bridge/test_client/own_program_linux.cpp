// The Linux side of the stand-in client's own program file and detached copy.
#include "client_bridge/test_client/own_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

extern char** environ;

namespace test_client {

std::filesystem::path OwnProgramPath()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

// In its own session, with /dev/null for standard input and output, so neither the
// terminal nor the starter's pipes keep it tied to the process that started it.
void StartDetachedCopy(const std::filesystem::path& Program)
{
    std::string program = Program.string();
    std::string argument(kDetachedCopyArgument);
    char* arguments[] = {program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // Spawned by its own path, not /proc/self/exe, so the system names it VIRERIzeror.exe.
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error(std::string("cannot start the detached copy: ") + std::strerror(error));
    }
}

}  // namespace test_client
