// How picture files are read: special files refused, each file decoded once and shared,
// fixed-size decoding, and the memory budget.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "../support/RunProcess.h"
#include "skin/picture/Picture.h"

using namespace quillet::skin;

namespace {

class PictureLoadTest : public testing::Test {
protected:
    void SetUp() override { ForgetDecodedPictures(); }
    void TearDown() override
    {
        SetPictureMemoryLimits(kPictureMemoryBudget, kIdlePictureBytes);
        ForgetDecodedPictures();
    }
    QString save(const QImage& img, const QString& name, const char* format = "PNG", int quality = 100)
    {
        const QString p = dir_.filePath(name);
        EXPECT_TRUE(img.save(p, format, quality));
        return p;
    }
    static QImage Filled(int w, int h, QColor c, QImage::Format f = QImage::Format_RGB32)
    {
        QImage img(w, h, f);
        img.fill(c);
        return img;
    }
    QTemporaryDir dir_;
};

TEST_F(PictureLoadTest, OnlyRegularFilesAreRead)
{
    // A named pipe would block the open; a link to /dev/zero would be read without end.
    const QString fifo = dir_.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir_.filePath("zero.jpg");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString& path : {fifo, zero, dir_.path()}) {
        QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
        QSize size(9, 9);
        EXPECT_FALSE(LoadPictureFile(path, picture, &size)) << path.toStdString();
        EXPECT_TRUE(picture.isNull());
        EXPECT_EQ(size, QSize(0, 0));
        EXPECT_FALSE(LoadAlphaPicture(path, picture)) << path.toStdString();
        EXPECT_TRUE(LoadPictureFile(path, QSize(114, 64)).isNull()) << path.toStdString();
    }
    // A link to a picture is that picture.
    const QString real = save(Filled(3, 2, Qt::red), "real.png");
    ASSERT_TRUE(QFile::link(real, dir_.filePath("link.png")));
    QImage linked;
    EXPECT_TRUE(LoadPictureFile(dir_.filePath("link.png"), linked));
    EXPECT_EQ(linked.size(), QSize(3, 2));
}

TEST_F(PictureLoadTest, TheDeclaredSizeIsReadWithoutDecoding)
{
    EXPECT_EQ(PictureFileSize(save(Filled(300, 200, Qt::blue), "wide.jpg", "JPG")), QSize(300, 200));
    EXPECT_EQ(PictureFileSize(save(Filled(3, 5, Qt::red, QImage::Format_ARGB32), "small.png")), QSize(3, 5));
    EXPECT_EQ(DecodedPictureBytes(), 0) << "nothing was decoded";
    const QString text = dir_.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString fifo = dir_.filePath("pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {text, fifo, dir_.filePath("missing.jpg"), dir_.path()})
        EXPECT_FALSE(PictureFileSize(path).isValid()) << path.toStdString();
}

TEST_F(PictureLoadTest, EachFileIsDecodedOnceUntilItChanges)
{
    const QString path = save(Filled(6, 4, QColor(10, 20, 30)), "set_normal.png");
    QImage a, b, c;
    ASSERT_TRUE(LoadAlphaPicture(path, a));
    ASSERT_TRUE(LoadAlphaPicture(path, b));
    EXPECT_EQ(a.cacheKey(), b.cacheKey());   // the same pixels, not a second decode
    // Decoded another way, it is another picture.
    ASSERT_TRUE(LoadPictureFile(path, c));
    EXPECT_NE(c.cacheKey(), a.cacheKey());
    // A user of the picture who paints into it gets its own copy; the shared one stays.
    b.setPixel(0, 0, qRgba(255, 255, 255, 255));
    QImage d;
    ASSERT_TRUE(LoadAlphaPicture(path, d));
    EXPECT_EQ(d.pixelColor(0, 0), QColor(10, 20, 30));

    // Changed in place (another size), and replaced by another file: decoded afresh.
    save(Filled(8, 8, QColor(200, 0, 0)), "set_normal.png");
    ASSERT_TRUE(LoadAlphaPicture(path, d));
    EXPECT_EQ(d.size(), QSize(8, 8));
    const QString other = save(Filled(8, 8, QColor(0, 200, 0)), "other.png");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    ASSERT_TRUE(LoadAlphaPicture(path, d));
    EXPECT_EQ(d.pixelColor(4, 4), QColor(0, 200, 0));
}

TEST_F(PictureLoadTest, FixedSizePicturesAreDecodedAtThatSize)
{
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(40, 90, 200));
    for (const char* format : {"JPG", "PNG", "BMP"}) {
        const QString path = save(photo, QString("photo.%1").arg(format).toLower(), format, 90);
        const QImage card = LoadPictureFile(path, QSize(114, 64));
        ASSERT_FALSE(card.isNull()) << format;
        EXPECT_EQ(card.size(), QSize(114, 64)) << format;
        EXPECT_EQ(card.format(), QImage::Format_ARGB32_Premultiplied) << format;
        const QColor middle = card.pixelColor(57, 32);
        EXPECT_NEAR(middle.blue(), 200, 4) << format;
        EXPECT_NEAR(middle.red(), 40, 4) << format;
        // A small picture is stretched to the size as well; no size means its own size.
        EXPECT_EQ(LoadPictureFile(path, QSize(3200, 1300)).size(), QSize(3200, 1300)) << format;
        EXPECT_EQ(LoadPictureFile(path, QSize()).size(), QSize(1600, 1200)) << format;
    }
    EXPECT_TRUE(LoadPictureFile(dir_.filePath("missing.jpg"), QSize(114, 64)).isNull());
    EXPECT_TRUE(LoadPictureFile(dir_.filePath("photo.jpg"), QSize(0, 64)).isNull());
}

TEST_F(PictureLoadTest, TwoColourAndPalettePicturesScaleInTrueColour)
{
    // Top half black, bottom half white, in one bit per pixel and in an 8-bit palette.
    QImage mono(64, 64, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) mono.setPixel(x, y, y < 32 ? 0 : 1);
    for (const QImage& source : {mono, mono.convertToFormat(QImage::Format_Indexed8)}) {
        const QString path = save(source, QString("bits%1.png").arg(source.depth()));
        const QImage card = LoadPictureFile(path, QSize(40, 20));
        ASSERT_EQ(card.size(), QSize(40, 20));
        for (int x = 0; x < 40; x += 3) {
            EXPECT_EQ(card.pixelColor(x, 2), QColor(0, 0, 0)) << source.depth() << " at " << x;
            EXPECT_EQ(card.pixelColor(x, 17), QColor(255, 255, 255)) << source.depth() << " at " << x;
        }
    }
}

TEST_F(PictureLoadTest, APictureCutShortIsMissing)
{
    const QImage photo = Filled(64, 48, QColor(40, 90, 200));
    for (const char* format : {"BMP", "PNG", "JPG"}) {
        const QString path = save(photo, QString("cut.%1").arg(format).toLower(), format, 90);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
        file.close();
        QImage whole;
        EXPECT_FALSE(LoadPictureFile(path, whole)) << format;
        EXPECT_TRUE(LoadPictureFile(path, QSize(32, 24)).isNull()) << format;
    }
}

TEST_F(PictureLoadTest, PicturesInUseStayWithinTheBudget)
{
    // 200 x 200 x 4 bytes = 160 000 bytes each; room for two at a time.
    SetPictureMemoryLimits(400000, 0);
    const QString first = save(Filled(200, 200, Qt::red), "first.png");
    const QString second = save(Filled(200, 200, Qt::green), "second.png");
    const QString third = save(Filled(200, 200, Qt::blue), "third.png");
    QImage a, b, c;
    ASSERT_TRUE(LoadPictureFile(first, a));
    ASSERT_TRUE(LoadPictureFile(second, b));
    EXPECT_EQ(DecodedPictureBytes(), 320000);
    EXPECT_FALSE(LoadPictureFile(third, c));   // fails as an unreadable file does
    EXPECT_TRUE(c.isNull());
    // Once a picture is let go its memory counts no more.
    a = QImage();
    ASSERT_TRUE(LoadPictureFile(third, c));
    EXPECT_EQ(DecodedPictureBytes(), 320000);
    // A picture larger than the whole budget is never decoded.
    SetPictureMemoryLimits(100000, 0);
    EXPECT_TRUE(LoadPictureFile(save(Filled(300, 300, Qt::white), "large.png"), QSize()).isNull());
}

// Pictures that decode to 5700 x 5700 pixels (130 MB each) from small files, eight of
// them held at once as a window would: as profile pictures, and as pictures of their own
// size. Measured in a process of its own.
TEST_F(PictureLoadTest, EightPictureBombsTakeLittleMemory)
{
    QImage bomb(5700, 5700, QImage::Format_RGB32);
    bomb.fill(QColor(30, 60, 90));
    const QString jpeg = save(bomb, "bomb.jpg", "JPG", 10);
    const QString png = save(bomb, "bomb.png", "PNG", 0);
    bomb = QImage();
    ASSERT_LT(QFileInfo(jpeg).size() + QFileInfo(png).size(), 4 * 1024 * 1024);
    auto run = [&](const QString& source, const std::string& mode) {
        std::vector<std::string> args{mode};
        for (int i = 0; i < 8; ++i) {
            const QString copy = dir_.filePath(QString("copy%1-%2").arg(i).arg(QFileInfo(source).fileName()));
            QFile::copy(source, copy);
            args.push_back(copy.toStdString());
        }
        const auto r = quillet::test::RunProcess(PICTURE_PROBE, args);
        EXPECT_EQ(r.status, 0) << r.err;
        long loaded = -1, growthKiB = -1;
        std::sscanf(r.out.c_str(), "%ld %ld", &loaded, &growthKiB);
        for (int i = 0; i < 8; ++i) QFile::remove(QString::fromStdString(args[i + 1]));
        return std::pair{loaded, growthKiB / 1024};
    };
    // Profile pictures: a JPEG decodes scaled down as it decodes; a PNG decodes whole, one at a time.
    const auto [jpegCards, jpegMiB] = run(jpeg, "114x64");
    EXPECT_EQ(jpegCards, 8);
    EXPECT_LT(jpegMiB, 40);
    const auto [pngCards, pngMiB] = run(png, "114x64");
    EXPECT_EQ(pngCards, 8);
    EXPECT_LT(pngMiB, 300);
    // At their own size only what fits the budget is decoded.
    for (const QString& source : {jpeg, png}) {
        const auto [whole, wholeMiB] = run(source, "whole");
        EXPECT_LT(whole, 8);
        EXPECT_LT(wholeMiB, 300 + 130) << source.toStdString();
    }
}

}  // namespace
