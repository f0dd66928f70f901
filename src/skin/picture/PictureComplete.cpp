#include "skin/picture/PictureComplete.h"

#include <QtEndian>

#include <cstdlib>

namespace quillet::skin {

namespace {

template <typename T>
T LittleAt(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// An uncompressed bitmap (BI_RGB or BI_BITFIELDS) needs every row after its pixel offset.
bool BmpComplete(const QByteArray& bytes)
{
    constexpr qsizetype kHeaders = 14 + 16;  // file header and the start of the info header
    if (bytes.size() < kHeaders) return false;
    const quint32 offset = LittleAt<quint32>(bytes, 10);
    const quint32 infoSize = LittleAt<quint32>(bytes, 14);
    if (infoSize < 40 || bytes.size() < 14 + 40) return true;  // old OS/2 headers: not checked
    const qint64 width = LittleAt<qint32>(bytes, 18);
    const qint64 height = std::llabs(LittleAt<qint32>(bytes, 22));
    const quint16 bits = LittleAt<quint16>(bytes, 28);
    const quint32 compression = LittleAt<quint32>(bytes, 30);
    if (compression != 0 && compression != 3) return true;  // run-length data: the decoder checks
    const qint64 row = (width * bits + 31) / 32 * 4;
    return qint64(offset) + row * height <= bytes.size();
}

}  // namespace

bool PictureLooksComplete(const QByteArray& bytes, const QByteArray& format)
{
    if (format == "bmp") return BmpComplete(bytes);
    // The end-of-image marker and the closing chunk come last; a cut file has neither.
    if (format == "jpeg") return bytes.lastIndexOf("\xFF\xD9") > 2;
    if (format == "png") return bytes.lastIndexOf("IEND") > 8;
    return true;
}

}  // namespace quillet::skin
