#include "skin/picture/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace quillet::skin {

namespace {

// Decodes with the size checked before any pixel memory is taken.
QImage DecodeChecked(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes) return {};
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
            qint64(size.width()) * size.height() > kMaxPicturePixels)
            return {};
    }
    QImage image;
    if (!reader.read(&image)) return {};
    if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide) return {};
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
    QImage image = DecodeChecked(path);
    if (!image.isNull()) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Deliver(std::move(image), target, size);
    return !target.isNull();
}

bool LoadAlphaPicture(const QString& path, QImage& target, QSize* size)
{
    QImage image = DecodeChecked(path);
    if (!image.isNull()) {
        if (image.hasAlphaChannel()) {
            // Qt's own premultiplication rounds; the skin's pictures are made for floor.
            QImage straight = image.convertToFormat(QImage::Format_ARGB32);
            QImage out(straight.size(), QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < straight.height(); ++y) {
                const QRgb* src = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
                QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
                for (int x = 0; x < straight.width(); ++x) {
                    const QRgb px = src[x];
                    const uint a = qAlpha(px);
                    dst[x] = qRgba(qRed(px) * a / 255, qGreen(px) * a / 255, qBlue(px) * a / 255, a);
                }
            }
            image = std::move(out);
        } else {
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    Deliver(std::move(image), target, size);
    return !target.isNull();
}

void CropBitmap(QImage& target, const QImage& source, const QRect& rect)
{
    if (source.isNull()) return;
    // QImage::copy takes an all-zero rectangle for "the whole picture".
    if (rect.width() <= 0 || rect.height() <= 0) {
        target = QImage();
        return;
    }
    QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
                     ? source
                     : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    target = src.copy(rect);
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
