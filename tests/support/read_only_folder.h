#pragma once

// A folder made to take no new file for the length of a test: its write permissions
// taken away, and on Linux its immutable flag set too, since root writes past permissions.

#include <filesystem>
#include <fstream>
#include <string>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder))
    {
        std::filesystem::permissions(folder_,
                                     std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        SetImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        SetImmutable(false);
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False where the system lets this user write on regardless (Windows' folders, a file
    // system without the flag): a test then has nothing to show.
    bool TakesNoNewFile() const
    {
        const std::filesystem::path probe = folder_ / "probe.tmp";
        const bool created = std::ofstream(probe).is_open();
        std::error_code ignored;
        std::filesystem::remove(probe, ignored);
        return !created;
    }

private:
    void SetImmutable([[maybe_unused]] bool on) const
    {
#ifdef __linux__
        const int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
#endif
    }

    std::filesystem::path folder_;
};
