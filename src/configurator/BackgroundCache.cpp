#include "configurator/BackgroundCache.h"

#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/Fd.h"
#include "platform/fileio/RegularFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/mman.h>

#include <filesystem>
#include <string_view>

#include <utility>

namespace quillet::configurator {

namespace {
constexpr quint32 kMagic = 0x51424731;   // "QBG1"
// The magic, the key and the size ahead of the pixels.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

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
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), size.width() * 4, kFormat, Unmap,
                  new std::pair<void*, size_t>(data, bytes));
}
}  // namespace

BackgroundCache::BackgroundCache()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Norvale/Quillet"))
{
}

bool BackgroundCache::load(const QString& key, const QSize& size, QImage& base, QImage& composed) const
{
    if (size.isEmpty()) return false;
    const qint64 bytes = PixelBytes(size);
    const std::string path = filePath().toStdString();
    // Whatever stands at the path: a pipe must not stall the start, a device or a huge file
    // must not be read. Anything that is not a cache for this key and size is removed, so the
    // next store makes a good one.
    fileio::ReadStatus status;
    fileio::Fd fd(fileio::OpenRegularFile(path, std::size_t(2 * bytes + kMaxHeaderBytes), status));
    if (status == fileio::ReadStatus::Missing) return false;
    if (fd.get() < 0 || !readFrom(fd.get(), key, size, base, composed)) {
        std::error_code ec;
        std::filesystem::remove(path, ec);  // a file, a pipe, a link or an empty folder
        return false;
    }
    return true;
}

bool BackgroundCache::readFrom(int fd, const QString& key, const QSize& size, QImage& base, QImage& composed)
{
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) return false;
    QDataStream in(&file);
    quint32 magic = 0;
    QString storedKey;
    QSize storedSize;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != kMagic) return false;
    in >> storedKey >> storedSize;
    if (in.status() != QDataStream::Ok || storedKey != key || storedSize != size) return false;
    const qint64 bytes = PixelBytes(size);
    if (file.size() - file.pos() != 2 * bytes) return false;
    // Straight into the pictures: the file is several megabytes, and a copy in between
    // costs a noticeable part of the window's start.
    QImage b = PrefaultedImage(size), c = PrefaultedImage(size);
    if (b.isNull() || c.isNull()) return false;
    if (file.read(reinterpret_cast<char*>(b.bits()), bytes) != bytes ||
        file.read(reinterpret_cast<char*>(c.bits()), bytes) != bytes)
        return false;
    base = std::move(b);
    composed = std::move(c);
    return true;
}

void BackgroundCache::store(const QString& key, const QImage& base, const QImage& composed) const
{
    if (base.isNull() || base.size() != composed.size() || base.format() != kFormat || composed.format() != kFormat ||
        base.sizeInBytes() != PixelBytes(base.size()) || composed.sizeInBytes() != PixelBytes(base.size()))
        return;
    if (!QDir().mkpath(folder_)) return;
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        out << kMagic << key << base.size();
    }
    const auto view = [](const QImage& i) { return std::string_view(reinterpret_cast<const char*>(i.constBits()), size_t(i.sizeInBytes())); };
    fileio::WriteFileAtomically(filePath().toStdString(), 0600, [&](int fd) {
        return fileio::WriteAll(fd, std::string_view(header.constData(), size_t(header.size()))) &&
               fileio::WriteAll(fd, view(base)) && fileio::WriteAll(fd, view(composed));
    });
}

}  // namespace quillet::configurator
