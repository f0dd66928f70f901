#include "configurator/FirstPageCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace quillet::configurator {

namespace {
constexpr quint32 kMagic = 0x51465031;   // "QFP1"
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
constexpr int kLargestSide = 16384;

qint64 PixelBytes(const QSize& size) { return qint64(size.width()) * size.height() * 4; }
}  // namespace

FirstPageCache::FirstPageCache()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Norvale/Quillet"))
{
}

QImage FirstPageCache::load(const QString& key, const QSize& size) const
{
    if (size.isEmpty() || size.width() > kLargestSide || size.height() > kLargestSide) return {};
    // Only a plain file: a fifo or a device there must not block or feed the start.
    if (!QFileInfo(filePath()).isFile()) return {};
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    QDataStream in(&file);
    quint32 magic = 0;
    QString storedKey;
    QSize storedSize;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != kMagic) return {};
    in >> storedKey >> storedSize;
    if (in.status() != QDataStream::Ok || storedKey != key || storedSize != size) return {};
    const qint64 bytes = PixelBytes(size);
    if (file.size() - file.pos() != bytes) return {};
    QImage page(size, kFormat);
    if (page.isNull() || page.sizeInBytes() != bytes) return {};
    if (file.read(reinterpret_cast<char*>(page.bits()), bytes) != bytes) return {};
    return page;
}

void FirstPageCache::store(const QString& key, const QImage& page) const
{
    if (page.isNull()) return;
    const QImage pixels = page.format() == kFormat ? page : page.convertToFormat(kFormat);
    if (pixels.sizeInBytes() != PixelBytes(pixels.size())) return;
    if (!QDir().mkpath(folder_)) return;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return;
    {
        QDataStream out(&file);
        out << kMagic << key << pixels.size();
    }
    file.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    file.commit();
}

}  // namespace quillet::configurator
