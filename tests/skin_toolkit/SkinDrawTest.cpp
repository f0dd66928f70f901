#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include "FixtureSkin.h"
#include "skin/picture/SkinDraw.h"

using namespace quillet::skin;

namespace {

// Rows of the image that hold any bright pixel, grouped into bands.
std::vector<std::pair<int, int>> InkBands(const QImage& img)
{
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < img.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < img.width() && !ink; ++x) ink = qGray(img.pixel(x, y)) > 128;
        if (!ink) continue;
        if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
        else bands.push_back({y, y});
    }
    return bands;
}

QImage Canvas() 
{
    QImage img(220, 120, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    return img;
}

TEST(SkinDrawTest, EscapedLineBreakGivesTwoLines)
{
    FixtureSkin skin;
    EXPECT_EQ(SkinTextWithBreaks("Line one\\r\\nLine two"), QString("Line one \r\nLine two"));
    QImage img = Canvas();
    {
        QPainter p(&img);
        p.setFont(SkinFont(16));
        p.setPen(Qt::white);
        DrawSkinText(p, "TEXT", "1", TextLeft | TextNoPrefix);
    }
    EXPECT_EQ(InkBands(img).size(), 2u);
}

TEST(SkinDrawTest, TextIsCentredVerticallyInItsRectangle)
{
    FixtureSkin skin;
    QImage img = Canvas();
    QFont font = SkinFont(16);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::white);
        DrawSkinText(p, "TEXT", "2", TextCenter | TextNoPrefix, "Override");
    }
    const auto bands = InkBands(img);
    ASSERT_EQ(bands.size(), 1u);
    const int lineTop = (60 - QFontMetrics(font).height()) / 2;
    EXPECT_GE(bands[0].first, lineTop);
    EXPECT_LE(bands[0].second, lineTop + QFontMetrics(font).height());
}

TEST(SkinDrawTest, SkinPictureIsScaledIntoItsRectangleAndMissingOnesAreSkipped)
{
    FixtureSkin skin;
    QImage img = Canvas();
    {
        QPainter p(&img);
        DrawSkinPicture(p, "WARN_PIC", "1");
        DrawSkinPicture(p, "NOWHERE", "1");
    }
    EXPECT_EQ(img.pixelColor(10, 10), QColor(250, 200, 0));
    EXPECT_EQ(img.pixelColor(25, 25), QColor(250, 200, 0));
    EXPECT_EQ(img.pixelColor(26, 26), QColor(Qt::black));
    EXPECT_EQ(LoadWindowBackground("Main2").size(), QSize(360, 200));
    EXPECT_TRUE(LoadWindowBackground("Main9").isNull());
}

TEST(SkinDrawTest, LongTextEndsInEllipsis)
{
    QImage img = Canvas();
    QPainter p(&img);
    p.setFont(SkinFont(16));
    p.setPen(Qt::white);
    // Only the ellipsis path is checked here: the drawn text must stay inside the box.
    const QString text = QString("word ").repeated(40);
    DrawTextBox(p, QRect(0, 0, 100, 40), text, TextCenter | TextWordBreak | TextEndEllipsis);
    p.end();
    for (int y = 41; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y), QColor(Qt::black).rgba()) << x << "," << y;
}

}  // namespace

TEST(TextBoxTest, AWrappedLineThatFitsKeepsItsLastWord)
{
    // The line break after "buttons." comes with a space; the line fits without it.
    QFont font = SkinFont(19);
    const QString line = QStringLiteral("Press Record and click mouse buttons.");
    const int width = QFontMetrics(font).horizontalAdvance(line) + 1;
    auto draw = [&](const QString& text, unsigned flags) {
        QImage img(width, 60, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::white);
        DrawTextBox(p, img.rect(), text, flags);
        return img.copy(0, 0, width, QFontMetrics(font).height());
    };
    EXPECT_EQ(draw(line + QStringLiteral(" \r\nSelect an event."), TextWordBreak | TextEndEllipsis),
              draw(line, TextSingleLine));
}
