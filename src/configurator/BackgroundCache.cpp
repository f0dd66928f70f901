#include "configurator/BackgroundCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

namespace quillet::configurator {

namespace {
constexpr quint32 kMagic = 0x51424731;   // "QBG1"
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

qint64 PixelBytes(const QSize& size) { return qint64(size.width()) * size.height() * 4; }
}  // namespace

BackgroundCache::BackgroundCache()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Norvale/Quillet"))
{
}

bool BackgroundCache::load(const QString& key, const QSize& size, QImage& base, QImage& composed) const
{
    QFile file(filePath());
    if (size.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    QDataStream in(&file);
    quint32 magic = 0;
    QString storedKey;
    QSize storedSize;
    in >> magic >> storedKey >> storedSize;
    if (in.status() != QDataStream::Ok || magic != kMagic || storedKey != key || storedSize != size) return false;
    const QByteArray pixels = file.readAll();
    if (pixels.size() != 2 * PixelBytes(size)) return false;
    QImage b(size, kFormat), c(size, kFormat);
    if (b.sizeInBytes() != PixelBytes(size) || c.sizeInBytes() != PixelBytes(size)) return false;
    std::memcpy(b.bits(), pixels.constData(), size_t(PixelBytes(size)));
    std::memcpy(c.bits(), pixels.constData() + PixelBytes(size), size_t(PixelBytes(size)));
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
