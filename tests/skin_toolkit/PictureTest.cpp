#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "skin/picture/Picture.h"

using namespace quillet::skin;

namespace {

// Bytes of a 32-bit pixel in memory order: blue, green, red, alpha.
struct Bgra {
    int b, g, r, a;
    bool operator==(const Bgra&) const = default;
};
Bgra PixelAt(const QImage& img, int x, int y)
{
    const uchar* p = img.constScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}
std::ostream& operator<<(std::ostream& os, const Bgra& p)
{
    return os << "(" << p.b << "," << p.g << "," << p.r << "," << p.a << ")";
}

class PictureTest : public testing::Test {
protected:
    QString save(const QImage& img, const char* name, const char* format = "PNG")
    {
        const QString p = dir_.path() + "/" + name;
        EXPECT_TRUE(img.save(p, format, 100));
        return p;
    }
    QTemporaryDir dir_;
};

TEST_F(PictureTest, AlphaPictureIsPremultipliedWithFloor)
{
    QImage src(3, 1, QImage::Format_ARGB32);
    src.setPixel(0, 0, qRgba(50, 100, 200, 128));   // red 50, green 100, blue 200
    src.setPixel(1, 0, qRgba(1, 2, 3, 255));
    src.setPixel(2, 0, qRgba(90, 80, 70, 0));
    QImage loaded;
    QSize size;
    ASSERT_TRUE(LoadAlphaPicture(save(src, "a.png"), loaded, &size));
    EXPECT_EQ(size, QSize(3, 1));
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(PixelAt(loaded, 0, 0), (Bgra{100, 50, 25, 128}));
    EXPECT_EQ(PixelAt(loaded, 1, 0), (Bgra{3, 2, 1, 255}));
    EXPECT_EQ(PixelAt(loaded, 2, 0), (Bgra{0, 0, 0, 0}));
}

TEST_F(PictureTest, OpaqueJpegKeepsItsColours)
{
    QImage src(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) src.setPixel(x, y, qRgb(x * 30, y * 30, 100));
    const QString p = save(src, "b.jpg", "JPG");
    QImage decoded(p);
    QImage loaded;
    ASSERT_TRUE(LoadAlphaPicture(p, loaded));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(loaded.pixel(x, y) | 0xFF000000u, decoded.pixel(x, y) | 0xFF000000u);
            EXPECT_EQ(qAlpha(loaded.pixel(x, y)), 255);
        }
}

TEST_F(PictureTest, MissingUnreadableAndOversizedFilesGiveNoPicture)
{
    QImage target = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    QSize size(9, 9);
    EXPECT_FALSE(LoadAlphaPicture(dir_.path() + "/missing.png", target, &size));
    EXPECT_TRUE(target.isNull());
    EXPECT_EQ(size, QSize(0, 0));

    QFile junk(dir_.path() + "/junk.png");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    EXPECT_FALSE(LoadPictureFile(junk.fileName(), target, &size));

    // A 54-byte bitmap header that claims 60000 x 60000 pixels at 32 bits (about 14 GB).
    QByteArray bmp(54, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + 64);
    put32(10, 54);
    put32(14, 40);
    put32(18, 60000);
    put32(22, 60000);
    bmp[26] = 1;
    bmp[28] = 32;
    QFile huge(dir_.path() + "/huge.bmp");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(bmp + QByteArray(64, '\x7F'));
    huge.close();
    EXPECT_FALSE(LoadPictureFile(huge.fileName(), target, &size));
    EXPECT_TRUE(target.isNull());
    EXPECT_EQ(size, QSize(0, 0));
}

TEST_F(PictureTest, TintUsesBlueByteAsIntensity)
{
    QImage grey(2, 1, QImage::Format_ARGB32_Premultiplied);
    grey.setPixel(0, 0, qRgba(255, 255, 255, 255));
    grey.setPixel(1, 0, qRgba(128, 128, 128, 255));
    const QImage red = TintImage(grey, 255, 0, 0);
    EXPECT_EQ(PixelAt(red, 0, 0), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(red, 1, 0), (Bgra{0, 0, 128, 128}));
    // Single-precision factors truncated: 200 * (100/255) = 78.43 -> 78.
    const QImage mixed = TintImage(grey, 100, 0, 51);
    EXPECT_EQ(PixelAt(mixed, 0, 0), (Bgra{51, 0, 100, 255}));
    EXPECT_EQ(PixelAt(mixed, 1, 0), (Bgra{25, 0, 50, 128}));
}

TEST_F(PictureTest, CropCopiesOneToOne)
{
    QImage src(100, 60, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) src.setPixel(x, y, qRgba(x, y, 7, 255));
    QImage cut;
    CropBitmap(cut, src, 10, 20, 60, 45);
    EXPECT_EQ(cut.size(), QSize(50, 25));
    EXPECT_EQ(cut.pixel(0, 0), src.pixel(10, 20));
    EXPECT_EQ(cut.pixel(49, 24), src.pixel(59, 44));

    // An empty rectangle (a missing skin value) cuts nothing, not the whole source.
    for (QRect empty : {QRect(0, 0, 0, 0), QRect(10, 20, 0, 5), QRect(10, 20, 5, 0)}) {
        QImage none = src;
        CropBitmap(none, src, empty);
        EXPECT_TRUE(none.isNull()) << empty.x() << "," << empty.y() << " " << empty.width() << "x" << empty.height();
    }

    // A rectangle beyond the picture (a hostile skin value) takes only what the picture has.
    QImage huge;
    CropBitmap(huge, src, QRect(10, 20, 20000, 20000));
    EXPECT_EQ(huge.size(), QSize(90, 40));
    EXPECT_EQ(huge.pixel(0, 0), src.pixel(10, 20));
    CropBitmap(huge, src, QRect(-20000, -20000, 20010, 20005));
    EXPECT_EQ(huge.size(), QSize(10, 5));
    CropBitmap(huge, src, QRect(200, 0, 20000, 20000));
    EXPECT_TRUE(huge.isNull()) << "nothing of the picture in it";

    // An empty source leaves the target as it was.
    QImage before = cut;
    CropBitmap(cut, QImage(), 0, 0, 5, 5);
    EXPECT_EQ(cut, before);

    const QImage dib = CreateDib32(7, 3, &cut);
    EXPECT_EQ(dib.size(), QSize(7, 3));
    EXPECT_EQ(cut.size(), QSize(7, 3));
    EXPECT_EQ(cut.pixel(0, 0), 0u);
}

TEST_F(PictureTest, SharedCropReadsTheSourcesPixelsAndNeverWritesThem)
{
    QImage src(100, 60, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) src.setPixel(x, y, qRgba(x, y, 7, 255));
    const QImage original = src.copy();

    // Same cut and clipping as CropBitmap.
    const QRect cases[] = {QRect(10, 20, 50, 25), QRect(10, 20, 20000, 20000), QRect(-20000, -20000, 20010, 20005),
                           QRect(200, 0, 20000, 20000), QRect(10, 20, 0, 5), QRect(0, 0, 100, 60)};
    for (const QRect& r : cases) {
        QImage copied, shared;
        CropBitmap(copied, src, r);
        CropShared(shared, src, r);
        EXPECT_EQ(shared, copied) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }

    QImage cut;
    CropShared(cut, src, QRect(10, 20, 50, 25));
    // No pixels of its own: it reads the source's rows.
    EXPECT_EQ(cut.constBits(), src.constBits() + 20 * src.bytesPerLine() + 10 * 4);
    // A write to either side copies first: the other keeps its pixels.
    cut.setPixel(0, 0, qRgba(1, 2, 3, 255));
    EXPECT_EQ(src, original);
    QImage again;
    CropShared(again, src, QRect(10, 20, 50, 25));
    src.fill(Qt::black);
    EXPECT_EQ(again.pixel(0, 0), original.pixel(10, 20));
    // The source going away leaves the part intact.
    src = QImage();
    EXPECT_EQ(again.pixel(49, 24), original.pixel(59, 44));
}

}  // namespace
