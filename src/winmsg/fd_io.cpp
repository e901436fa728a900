/*
 * Moves whole runs of bytes through descriptors and loads small files under a size cap.
 * ReadSmallFile opens the path, checks type and size on the open descriptor, then passes it to
 * ReadAll, which counts the bytes again as they arrive. Since the checks use the descriptor and
 * not the path, the file examined is the file read.
 */
#include "winmsg/fd_io.h"

#include "winmsg/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace winmsg {

bool ReadAll(int fd, std::string& content, std::size_t limit)
{
    char chunk[4096];
    std::size_t read = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            return true;
        // An interrupted read passes both ifs and is tried again.
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0) {
            read += static_cast<std::size_t>(n);
            // Tested before the append, so content gains at most limit bytes: with limit 5000,
            // chunks of 4096 and 905 make 5001, which fails with the first 4096 left in content.
            if (read > limit)
                return false;
            content.append(chunk, static_cast<std::size_t>(n));
        }
    }
}

bool IsRegularFile(int fd)
{
    struct stat status{};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, as retrying without progress could loop forever.
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit)
{
    SmallFile file;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status{};
    if (!fd) {
        // Only ENOENT keeps the default Missing; any other error, such as EACCES, gives Unfit.
        if (errno == ENOENT)
            return file;
        file.status = SmallFile::Status::Unfit;
        file.reason = std::string("cannot be opened: ") + std::strerror(errno);
        return file;
    }
    // Stays Unfit until ReadAll succeeds, so each failing branch sets just its reason.
    file.status = SmallFile::Status::Unfit;
    if (::fstat(fd.Get(), &status) != 0) {
        file.reason = std::string("cannot be looked at: ") + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        file.reason = S_ISFIFO(status.st_mode)  ? "is a FIFO, not a regular file"
                      : S_ISDIR(status.st_mode) ? "is a folder, not a regular file"
                      : S_ISSOCK(status.st_mode) ? "is a socket, not a regular file"
                                                 : "is a device, not a regular file";
    } else if (static_cast<std::size_t>(status.st_size) > limit) {
        file.reason = "is " + std::to_string(status.st_size) + " bytes, more than the " + std::to_string(limit) +
                      " it may have";
    } else if (!ReadAll(fd.Get(), file.content, limit)) {
        // Grown past the limit since it was looked at, or failed halfway.
        file.content.clear();
        file.reason = "cannot be read whole within " + std::to_string(limit) + " bytes";
    } else {
        file.status = SmallFile::Status::Read;
    }
    return file;
}

}  // namespace winmsg
