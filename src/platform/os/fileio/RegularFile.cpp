#include "platform/os/fileio/RegularFile.h"

#include "platform/os/fileio/Fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillet::fileio {

int OpenRegularFile(const std::string& path, std::size_t maxBytes, ReadStatus& status, struct stat* info)
{
    status = ReadStatus::Failed;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        // A folder on the way that is a file also means there is no such file.
        if (errno == ENOENT || errno == ENOTDIR) status = ReadStatus::Missing;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        errno = EFBIG;
        return -1;
    }
    if (info) *info = st;
    status = ReadStatus::Ok;
    return fd.release();
}

ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, struct stat* info)
{
    out.clear();
    struct stat st {};
    ReadStatus status;
    Fd fd(OpenRegularFile(path, maxBytes, status, &st));
    if (fd.get() < 0) return status;
    if (info) *info = st;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (n == 0) return ReadStatus::Ok;
        out.append(buf, static_cast<std::size_t>(n));
        // The file may grow while we read it.
        if (out.size() > maxBytes) {
            errno = EFBIG;
            break;
        }
    }
    out.clear();
    return ReadStatus::Failed;
}

}  // namespace quillet::fileio
