/*
 * Takes away write permission, probes by creating a file, and turns to the immutable flag only if
 * the probe got through.
 */
#include "support/read_only_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {
namespace {

bool RefusesNewFile(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / ".probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0600);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

bool SetImmutable(const std::filesystem::path& folder, bool on)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Starts from the flags just read, so the folder's other attributes survive.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder))
{
    ::chmod(folder_.c_str(), 0555);
    if (!RefusesNewFile(folder_))
        immutable_ = SetImmutable(folder_, true);
    // Probed again because setting the flag can fail, for want of privilege or file system
    // support.
    holds_ = RefusesNewFile(folder_);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The flag goes first: an immutable folder refuses chmod, and would also refuse its own
    // removal.
    if (immutable_)
        SetImmutable(folder_, false);
    ::chmod(folder_.c_str(), 0755);
}

}  // namespace testing_support
