#include "configurator/BackgroundCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/mman.h>

#include <utility>

namespace quillet::configurator {

namespace {
constexpr quint32 kMagic = 0x51424731;   // "QBG1"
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
    QFile file(filePath());
    if (size.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    QDataStream in(&file);
    quint32 magic = 0;
    QString storedKey;
    QSize storedSize;
    in >> magic >> storedKey >> storedSize;
    if (in.status() != QDataStream::Ok || magic != kMagic || storedKey != key || storedSize != size) return false;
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
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) return;
    {
        QDataStream out(&file);
        out << kMagic << key << base.size();
    }
    file.write(reinterpret_cast<const char*>(base.constBits()), base.sizeInBytes());
    file.write(reinterpret_cast<const char*>(composed.constBits()), composed.sizeInBytes());
    file.commit();
}

}  // namespace quillet::configurator
