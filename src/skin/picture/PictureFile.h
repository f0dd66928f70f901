#pragma once
// A picture file's bytes, read so that a path naming something other than a plain file (a
// named pipe, a link to a device) can neither hang the program nor fill its memory.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <optional>

namespace quillet::skin {

// What a file's contents are known by: the same identity, size and times mean the same bytes.
struct PictureFileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    static PictureFileId Of(const struct stat& st);
    bool operator==(const PictureFileId& o) const;
};

// The identity of path when it names a regular file (links followed); nullopt otherwise.
// Only looks: a named pipe is not opened.
std::optional<PictureFileId> StatPictureFile(const QString& path);

// The whole file, when path names a regular file of at most maxBytes: opened without
// blocking, checked on the open file and read to that bound. id receives what was read.
std::optional<QByteArray> ReadPictureFile(const QString& path, qint64 maxBytes, PictureFileId* id = nullptr);

}  // namespace quillet::skin
