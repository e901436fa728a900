#pragma once
// Lets this process write files no longer than `bytes` for as long as the object lives: a write
// beyond it fails with EFBIG, as one on a full disk fails with ENOSPC, instead of raising SIGXFSZ.

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        held_ = ::getrlimit(RLIMIT_FSIZE, &before_) == 0;
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        held_ = held_ && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (held_)
            ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Holds() const { return held_; }

private:
    using Handler = void (*)(int);
    Handler signal_;
    rlimit before_{};
    bool held_ = false;
};

}  // namespace testing_support
