#include "skin/picture/PictureFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillet::skin {

namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
};

}  // namespace

PictureFileId PictureFileId::Of(const struct stat& st)
{
    return PictureFileId{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool PictureFileId::operator==(const PictureFileId& o) const
{
    return dev == o.dev && ino == o.ino && size == o.size && SameTime(mtime, o.mtime) && SameTime(ctime, o.ctime);
}

std::optional<PictureFileId> StatPictureFile(const QString& path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return PictureFileId::Of(st);
}

std::optional<QByteArray> ReadPictureFile(const QString& path, qint64 maxBytes, PictureFileId* id)
{
    if (path.isEmpty()) return std::nullopt;
    // Non-blocking: opening a named pipe would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    const Closer closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) return std::nullopt;
    // Read to the bound even so: the file may grow while it is read.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes) return std::nullopt;
            bytes.resize(qMin<qint64>(maxBytes + 1, qint64(have) * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        have += n;
    }
    if (have > maxBytes) return std::nullopt;
    bytes.truncate(have);
    if (id) *id = PictureFileId::Of(st);
    return bytes;
}

}  // namespace quillet::skin
