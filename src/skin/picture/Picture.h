#pragma once
// Picture operations on QImage. Pictures are held as 32-bit premultiplied ARGB
// (bytes blue, green, red, alpha in memory).

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

namespace quillet::skin {

// Decoding refuses files and pictures above these sizes instead of exhausting memory.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 32 * 1024 * 1024;
// All decoded pictures held at once (by anyone) plus the decode in progress stay within the
// budget: a decode that would exceed it fails like an unreadable file. Decoded pictures that
// nothing uses any more are kept for reuse up to kIdlePictureBytes.
inline constexpr qint64 kPictureMemoryBudget = 256 * 1024 * 1024;
inline constexpr qint64 kIdlePictureBytes = 4 * 1024 * 1024;

// Every loader reads regular files only (a named pipe or a link to a device is no picture),
// without blocking, and decodes each file once: loads of an unchanged file (same identity,
// size and times) share the decoded pixels, which is what makes many controls cheap.

// Opaque backgrounds and masks: any format Qt decodes. A missing, undecodable or oversized
// file leaves target null and size 0 x 0; returns whether a picture was loaded.
bool LoadPictureFile(const QString& path, QImage& target, QSize* size = nullptr);

// The size a picture file declares in its header, without decoding it; invalid when the file
// cannot be read, its format is unknown or it is larger than any picture is allowed to be.
QSize PictureFileSize(const QString& path);

// A picture shown at a fixed size (a profile picture, a window background the user picks),
// decoded at exactly that size (stretched to fill it, as it is drawn). A JPEG is decoded
// scaled down while it decodes, so a large photo costs little more than the size shown;
// other formats are decoded whole and then scaled, within the memory budget. Null when the
// file cannot be read or decoded; an invalid target gives the picture at its own size.
QImage LoadPictureFile(const QString& path, QSize target);

// Pictures with alpha: colour bytes become floor(c * a / 255); pictures without an alpha
// channel keep their colours. Same failure rule as LoadPictureFile.
bool LoadAlphaPicture(const QString& path, QImage& target, QSize* size = nullptr);

// Bytes of decoded pictures held now (in use or kept for reuse).
qint64 DecodedPictureBytes();
// Other limits (tests); ForgetDecodedPictures drops every picture kept for reuse.
void SetPictureMemoryLimits(qint64 budgetBytes, qint64 idleBytes);
void ForgetDecodedPictures();
// Lets go of the pictures kept for reuse that nothing uses now; later ones are kept again.
void DropIdlePictures();

// Replaces target by the (right - left) x (bottom - top) part of source starting at
// (left, top), clipped to source: parts outside it are left out (null target when nothing is
// left). A null source leaves target unchanged.
void CropBitmap(QImage& target, const QImage& source, const QRect& rect);
void CropBitmap(QImage& target, const QImage& source, int left, int top, int right, int bottom);
// CropBitmap without the copy: target reads that part of source's pixels, which it keeps
// alive (a write to target copies first). For backdrops cut from a window picture that stays,
// so that the controls add no pixels of their own.
void CropShared(QImage& target, const QImage& source, const QRect& rect);

// A transparent 32-bit picture; when target is given it is replaced as well.
QImage CreateDib32(int width, int height, QImage* target = nullptr);

// A grey picture recoloured: intensity I = the pixel's blue byte, result
// (trunc(I * B/255), trunc(I * G/255), trunc(I * R/255), I) with single-precision factors.
QImage TintImage(const QImage& grey, quint8 red, quint8 green, quint8 blue);

// Pure black (0x000000) becomes transparent; for pictures drawn with a colour key.
QImage BlackAsTransparent(const QImage& picture);

// Premultiplied source-over blend of a picture at a point (constant alpha 255).
inline void BlendPicture(QPainter& p, const QPoint& at, const QImage& picture)
{
    if (!picture.isNull()) p.drawImage(at, picture);
}

// A colour stored as red + 256 green + 65536 blue, as Qt colour.
inline QColor ColorRef(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace quillet::skin
