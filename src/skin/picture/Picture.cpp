#include "skin/picture/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <mutex>

#include "skin/picture/PictureCache.h"
#include "skin/picture/PictureComplete.h"
#include "skin/picture/PictureFile.h"

namespace quillet::skin {

namespace {

enum Kind { Plain = 0, Alpha = 1 };

std::mutex& CacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

PictureCache& Cache()
{
    static PictureCache cache(kPictureMemoryBudget, kIdlePictureBytes);
    return cache;
}

bool TooLarge(const QSize& size)
{
    return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
           qint64(size.width()) * size.height() > kMaxPicturePixels;
}

qint64 PixelBytes(const QSize& size) { return qint64(size.width()) * size.height() * 4; }

// Colour bytes become floor(c * a / 255); Qt's own premultiplication rounds, and the skin's
// pictures are made for floor.
QImage PremultiplyFloor(QImage image)
{
    if (!image.hasAlphaChannel()) return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage straight = std::move(image).convertToFormat(QImage::Format_ARGB32);
    QImage out(straight.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return {};
    for (int y = 0; y < straight.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb px = src[x];
            const uint a = qAlpha(px);
            dst[x] = qRgba(qRed(px) * a / 255, qGreen(px) * a / 255, qBlue(px) * a / 255, a);
        }
    }
    return out;
}

// Decodes bytes with every size checked before pixel memory is taken, and the memory the
// decode needs made room for in the budget. A JPEG decodes straight at a smaller target
// size (the decoder scales while it decodes); other formats decode whole, then scale.
QImage Decode(QByteArray bytes, Kind kind, const QSize& target)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && TooLarge(size)) return {};
    if (!PictureLooksComplete(bytes, reader.format())) return {};
    const bool scaled = target.isValid();
    const bool decodesScaled = scaled && size.isValid() && reader.format() == "jpeg" &&
                               target.width() < size.width() && target.height() < size.height();
    // A format that cannot tell its size before decoding may take the largest picture allowed.
    const qint64 whole = size.isValid() ? PixelBytes(size) : kMaxPicturePixels * 4;
    qint64 cost = decodesScaled ? 2 * PixelBytes(target) + whole / 16 : whole;
    if (scaled) cost += PixelBytes(target);
    if (!Cache().makeRoom(cost)) return {};
    // Also bounds the decoder's own allocations, for a file whose header lies about its size.
    reader.setAllocationLimit(int(qMax<qint64>(1, (Cache().budget() - Cache().heldBytes()) >> 20)));
    if (decodesScaled) reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image) || TooLarge(image.size())) return {};
    if (scaled && image.size() != target) {
        // In true colour: a palette or two-colour picture scaled in its own format turns to noise.
        if (kind == Plain) image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return kind == Alpha ? PremultiplyFloor(std::move(image))
                         : std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Each file is decoded once per way of decoding it; later loads share the decoded pixels.
QImage Load(const QString& path, Kind kind, QSize target)
{
    if (target.isValid() && (target.isEmpty() || TooLarge(target))) return {};
    const std::optional<PictureFileId> id = StatPictureFile(path);
    if (!id || id->size > kMaxPictureFileBytes) return {};
    std::lock_guard lock(CacheMutex());
    PictureCache::Key key{*id, kind, target};
    if (QImage hit = Cache().find(key); !hit.isNull()) return hit;
    std::optional<QByteArray> bytes = ReadPictureFile(path, kMaxPictureFileBytes, &key.file);
    if (!bytes) return {};
    QImage image = Decode(std::move(*bytes), kind, target);
    Cache().insert(key, image);
    return image;
}

void Deliver(QImage&& image, QImage& target, QSize* size)
{
    target = std::move(image);
    if (size) *size = target.isNull() ? QSize(0, 0) : target.size();
}

}  // namespace

bool LoadPictureFile(const QString& path, QImage& target, QSize* size)
{
    Deliver(Load(path, Plain, QSize()), target, size);
    return !target.isNull();
}

QSize PictureFileSize(const QString& path)
{
    std::optional<QByteArray> bytes = ReadPictureFile(path, kMaxPictureFileBytes);
    if (!bytes) return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() && !TooLarge(size) ? size : QSize();
}

QImage LoadPictureFile(const QString& path, QSize target)
{
    return Load(path, Plain, target.isValid() ? target : QSize());
}

bool LoadAlphaPicture(const QString& path, QImage& target, QSize* size)
{
    Deliver(Load(path, Alpha, QSize()), target, size);
    return !target.isNull();
}

qint64 DecodedPictureBytes()
{
    std::lock_guard lock(CacheMutex());
    return Cache().heldBytes();
}

void SetPictureMemoryLimits(qint64 budgetBytes, qint64 idleBytes)
{
    std::lock_guard lock(CacheMutex());
    Cache().setLimits(budgetBytes, idleBytes);
}

void DropIdlePictures()
{
    std::lock_guard lock(CacheMutex());
    const qint64 idle = Cache().idleLimit();
    Cache().setLimits(Cache().budget(), 0);
    Cache().setLimits(Cache().budget(), idle);
}

void ForgetDecodedPictures()
{
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

void CropBitmap(QImage& target, const QImage& source, const QRect& wanted)
{
    if (source.isNull()) return;
    // Only what the picture has is copied: a rectangle far beyond it would cost memory in
    // proportion to its size, all of it transparent.
    const QRect rect = wanted.intersected(source.rect());
    // QImage::copy takes an all-zero rectangle for "the whole picture".
    if (rect.width() <= 0 || rect.height() <= 0) {
        target = QImage();
        return;
    }
    QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
                     ? source
                     : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The whole picture is shared rather than copied: pictures are copied when written to.
    target = rect == src.rect() ? src : src.copy(rect);
}

void CropShared(QImage& target, const QImage& source, const QRect& wanted)
{
    const QRect rect = wanted.intersected(source.rect());
    if (source.isNull() || source.format() != QImage::Format_ARGB32_Premultiplied || rect.width() <= 0 ||
        rect.height() <= 0 || rect == source.rect()) {
        CropBitmap(target, source, wanted);
        return;
    }
    // A copy of the picture (not of its pixels) holds them for as long as the part is used.
    auto* owner = new QImage(source);
    const uchar* first = owner->constScanLine(rect.top()) + qsizetype(rect.left()) * 4;
    target = QImage(first, rect.width(), rect.height(), owner->bytesPerLine(), owner->format(),
                    [](void* info) { delete static_cast<QImage*>(info); }, owner);
    target.setDevicePixelRatio(source.devicePixelRatio());
}

void CropBitmap(QImage& target, const QImage& source, int left, int top, int right, int bottom)
{
    CropBitmap(target, source, QRect(left, top, right - left, bottom - top));
}

QImage CreateDib32(int width, int height, QImage* target)
{
    QImage image(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (target) *target = image;
    return image;
}

QImage TintImage(const QImage& grey, quint8 red, quint8 green, quint8 blue)
{
    if (grey.isNull()) return {};
    QImage src = grey.format() == QImage::Format_ARGB32_Premultiplied || grey.format() == QImage::Format_ARGB32
                     ? grey
                     : grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    const float fr = red / 255.0f, fg = green / 255.0f, fb = blue / 255.0f;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int i = qBlue(s[x]);  // first byte in memory
            d[x] = qRgba(int(float(i) * fr), int(float(i) * fg), int(float(i) * fb), i);
        }
    }
    return out;
}

QImage BlackAsTransparent(const QImage& picture)
{
    if (picture.isNull()) return {};
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((d[x] & 0x00FFFFFF) == 0) d[x] = 0;
    }
    return out;
}

}  // namespace quillet::skin
