#include <gtest/gtest.h>

#include <QWidget>

#include "skin/picture/BitmapToRegion.h"

using namespace quillet::skin;

namespace {

QImage Mask(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

TEST(RegionTest, WhiteLeftHalfGivesOneRectanglePerRow)
{
    QImage mask = Mask(100, 50, Qt::black);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) mask.setPixel(x, y, qRgb(255, 255, 255));
    std::vector<int> batches;
    auto region = BitmapToRegion(mask, &batches);
    ASSERT_TRUE(region);
    EXPECT_EQ(batches, std::vector<int>{50});
    EXPECT_EQ(region->boundingRect(), QRect(50, 0, 50, 50));
    EXPECT_TRUE((*region ^ QRegion(50, 0, 50, 50)).isEmpty());
}

TEST(RegionTest, ManyRunsAreJoinedInBatches)
{
    // 2001 runs: every other pixel of a row is inside.
    QImage mask = Mask(4002, 1, Qt::white);
    for (int x = 0; x < 4002; x += 2) mask.setPixel(x, 0, qRgb(0, 0, 0));
    std::vector<int> batches;
    auto region = BitmapToRegion(mask, &batches);
    ASSERT_TRUE(region);
    EXPECT_EQ(batches, (std::vector<int>{2000, 1}));
    QRegion whole;
    for (int x = 0; x < 4002; x += 2) whole += QRect(x, 0, 1, 1);
    EXPECT_TRUE((*region ^ whole).isEmpty());
    EXPECT_EQ(region->rectCount(), 2001);
}

TEST(RegionTest, OnlyPureWhiteIsOutside)
{
    QImage mask = Mask(3, 1, Qt::white);
    mask.setPixel(1, 0, qRgb(254, 255, 255));
    mask.setPixel(2, 0, qRgb(255, 255, 254));
    auto region = BitmapToRegion(mask);
    ASSERT_TRUE(region);
    EXPECT_EQ(*region, QRegion(1, 0, 2, 1));
    EXPECT_FALSE(BitmapToRegion(QImage()));
}

TEST(RegionTest, WindowWithoutMaskShowsErrorAndStaysRectangular)
{
    QStringList shown;
    SetErrorBoxHandler([&](QWidget*, const QString& text) { shown << text; });
    QWidget w;
    w.resize(40, 20);
    EXPECT_FALSE(ShapeWindow(&w, QImage()));
    EXPECT_EQ(shown, QStringList{"error"});
    EXPECT_TRUE(w.mask().isEmpty());

    QImage mask = Mask(40, 20, Qt::black);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    EXPECT_TRUE(ShapeWindow(&w, mask));
    EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(w.mask().contains(QPoint(1, 0)));
    EXPECT_EQ(shown.size(), 1);
    SetErrorBoxHandler({});
}

}  // namespace
