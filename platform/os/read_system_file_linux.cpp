// ReadSystemFile with plain POSIX calls.
#include "platform/os/read_system_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace os {

// Gathers the file in pieces until read gives 0, since /proc entries report no useful size
// beforehand.
std::string ReadSystemFile(const std::string& SystemPath)
{
    const int fd = open(SystemPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string content;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    // A failed read leaves got at -1, and the pieces already gathered are dropped.
    return got < 0 ? std::string() : content;
}

}  // namespace os
