#include "platform/fileio/RegularFile.h"

#include "platform/fileio/Fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillet::fileio {

ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, struct stat* info)
{
    out.clear();
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // A folder on the way that is a file also means there is no such file.
    if (fd.get() < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return ReadStatus::Failed;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return ReadStatus::Failed;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        errno = EFBIG;
        return ReadStatus::Failed;
    }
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
