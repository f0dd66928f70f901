#pragma once
// Closes a file descriptor when it goes out of scope.

#include <unistd.h>

#include <cerrno>

namespace quillet::fileio {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ < 0) return;
        const int saved = errno;  // a failure's reason outlives the close
        ::close(fd_);
        errno = saved;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

}  // namespace quillet::fileio
