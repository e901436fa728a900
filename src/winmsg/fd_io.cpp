/*
 * Loops over raw read and write calls until the whole transfer is done, retrying when a signal
 * interrupts, and tells regular files from other descriptors so that a caller can check before it
 * reads.
 */
#include "winmsg/fd_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace winmsg {

bool ReadAll(int fd, std::string& content, std::size_t limit)
{
    char chunk[4096];
    std::size_t read = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0) {
            // The limit is tested before the chunk is appended, so content never grows by more
            // than limit bytes; on false it keeps the chunks that came before.
            read += static_cast<std::size_t>(n);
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
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace winmsg
