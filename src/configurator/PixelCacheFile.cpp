#include "configurator/PixelCacheFile.h"

#include "platform/os/fileio/AtomicFile.h"
#include "platform/os/fileio/Fd.h"
#include "platform/os/fileio/RegularFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/mman.h>

#include <filesystem>
#include <string_view>
#include <utility>

namespace quillet::configurator {

namespace {
// The magic, the key and the size ahead of the pixels.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr int kLargestSide = 16384;

qint64 PixelBytes(const QSize& size) { return qint64(size.width()) * size.height() * 4; }

void Unmap(void* info)
{
    auto* block = static_cast<std::pair<void*, size_t>*>(info);
    ::munmap(block->first, block->second);
    delete block;
}

// A picture whose pages are all in place before it is filled: faulting in several megabytes
// page by page on first touch costs more than reading the file.
QImage PrefaultedImage(const QSize& size)
{
    const auto bytes = size_t(PixelBytes(size));
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED) return {};
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), size.width() * 4,
                  PixelCacheFile::kFormat, Unmap, new std::pair<void*, size_t>(data, bytes));
}
}  // namespace

QString PixelCacheFile::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Norvale/Quillet");
}

std::vector<QImage> PixelCacheFile::load(const QString& key, const QSize& size, int count) const
{
    if (size.isEmpty() || size.width() > kLargestSide || size.height() > kLargestSide || count < 1) return {};
    const std::string path = path_.toStdString();
    fileio::ReadStatus status;
    fileio::Fd fd(fileio::OpenRegularFile(path, std::size_t(count * PixelBytes(size)) + kMaxHeaderBytes, status));
    if (status == fileio::ReadStatus::Missing) return {};
    std::vector<QImage> pictures;
    if (fd.get() >= 0) pictures = readFrom(fd.get(), key, size, count);
    if (pictures.empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);  // a file, a pipe, a link or an empty folder
    }
    return pictures;
}

std::vector<QImage> PixelCacheFile::readFrom(int fd, const QString& key, const QSize& size, int count) const
{
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) return {};
    QDataStream in(&file);
    quint32 magic = 0;
    QString storedKey;
    QSize storedSize;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != magic_) return {};
    in >> storedKey >> storedSize;
    if (in.status() != QDataStream::Ok || storedKey != key || storedSize != size) return {};
    const qint64 bytes = PixelBytes(size);
    if (file.size() - file.pos() != count * bytes) return {};
    std::vector<QImage> pictures;
    for (int i = 0; i < count; ++i) {
        // Straight into the picture: a copy in between costs a noticeable part of the start.
        QImage picture = PrefaultedImage(size);
        if (picture.isNull() || file.read(reinterpret_cast<char*>(picture.bits()), bytes) != bytes) return {};
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void PixelCacheFile::store(const QString& key, const std::vector<QImage>& pictures) const
{
    if (pictures.empty()) return;
    const QSize size = pictures.front().size();
    for (const QImage& p : pictures)
        if (p.isNull() || p.size() != size || p.format() != kFormat || p.sizeInBytes() != PixelBytes(size)) return;
    if (!QDir().mkpath(QFileInfo(path_).path())) return;
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        out << magic_ << key << size;
    }
    // For the user alone (the first page shows the profile names), also where an older file
    // had another mode; a link at the path is replaced, not followed.
    fileio::ReplaceFile(path_.toStdString(), 0600, [&](int fd) {
        if (!fileio::WriteAll(fd, std::string_view(header.constData(), size_t(header.size())))) return false;
        for (const QImage& p : pictures)
            if (!fileio::WriteAll(fd, std::string_view(reinterpret_cast<const char*>(p.constBits()), size_t(p.sizeInBytes()))))
                return false;
        return true;
    });
}

}  // namespace quillet::configurator
