#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>

#include "FixtureSkin.h"
#include "MessageRecorder.h"
#include "skin/controls/CTipDlg.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CPngHSliderBar.h"

using namespace quillet::skin;
using namespace quillet::window;

namespace {

class SliderTest : public testing::Test {
protected:
    void SetUp() override
    {
        window_.setGeometry(50, 50, 400, 200);
        window_.show();
        background_ = Solid(400, 200, QColor(9, 9, 9)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        CreateSkinSlider(&window_, &slider_, 10002, "SENSITIVITY", "1", 1, 10, true, background_);
        QCoreApplication::processEvents();
    }
    // What the main window does with MsgSliderChanged: store and move the thumb.
    std::vector<int> answer()
    {
        std::vector<int> values;
        for (const auto& m : window_.take(MsgSliderChanged)) {
            EXPECT_EQ(m.lParam, 10002);
            values.push_back(int(qint64(m.wParam)));
            slider_.setPosition(int(qint64(m.wParam)));
        }
        return values;
    }

    FixtureSkin skin_;
    MessageRecorder window_;
    CPngHSliderBar slider_;
    QImage background_;
};

TEST_F(SliderTest, CreatedFromTheSkin)
{
    EXPECT_EQ(slider_.geometry(), QRect(100, 50, 210, 20));
    EXPECT_EQ(slider_.thumbSize(), QSize(10, 20));
    EXPECT_EQ(slider_.minimum(), 1);
    EXPECT_EQ(slider_.maximum(), 10);
    EXPECT_EQ(slider_.position(), 1);   // raised from 0 by the range
    EXPECT_EQ(slider_.currentThumb().pixelColor(1, 1), QColor(200, 0, 0));
    slider_.setEnabled(false);
    EXPECT_EQ(slider_.currentThumb().pixelColor(1, 1), QColor(0, 200, 0));
}

struct PointValue {
    int x;
    int value;
};
class SliderValueTest : public SliderTest, public testing::WithParamInterface<PointValue> {};

TEST_P(SliderValueTest, ReleaseReportsTheValueAtThePointer)
{
    // Track 200 px for 9 steps of 22.2 px; values below half a thumb past the start are 1.
    EXPECT_EQ(slider_.valueAt(QPoint(GetParam().x, 5)), GetParam().value);
    QTest::mousePress(&slider_, Qt::LeftButton, {}, QPoint(GetParam().x, 5));
    QTest::mouseRelease(&slider_, Qt::LeftButton, {}, QPoint(GetParam().x, 5));
    const auto msgs = window_.take(MsgSliderChanged);
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back(), (RecordedMessage{MsgSliderChanged, quint64(GetParam().value), 10002}));
}
INSTANTIATE_TEST_SUITE_P(Points, SliderValueTest,
                         testing::Values(PointValue{0, 1}, PointValue{9, 1}, PointValue{10, 1}, PointValue{20, 2},
                                         PointValue{120, 6}, PointValue{205, 10}, PointValue{209, 10},
                                         PointValue{-30, 1}));

TEST_F(SliderTest, DragPostsEachChangeAndOneMoreOnRelease)
{
    QTest::mousePress(&slider_, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(slider_.dragging());
    for (int x : {12, 20, 25, 40, 45, 45, 60})
        QTest::mouseMove(&slider_, QPoint(x, 5));
    EXPECT_EQ(slider_.position(), 1);  // the thumb waits for the parent
    // Answered one at a time, as the parent would between moves.
    std::vector<int> seen;
    QTest::mouseRelease(&slider_, Qt::LeftButton, {}, QPoint(60, 5));
    auto values = answer();
    // 20 -> 2, 25 -> 2, 40 -> 3, 45 -> 3, 60 -> 3 (unanswered: every move off the position posts)
    EXPECT_EQ(values.back(), 3);
    EXPECT_FALSE(slider_.dragging());

    // With the parent answering after each move, each change posts exactly once.
    QTest::mousePress(&slider_, Qt::LeftButton, {}, QPoint(60, 5));
    for (int x : {62, 70, 80, 84, 90, 100}) {
        QTest::mouseMove(&slider_, QPoint(x, 5));
        for (int v : answer()) seen.push_back(v);
    }
    QTest::mouseRelease(&slider_, Qt::LeftButton, {}, QPoint(100, 5));
    for (int v : answer()) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 5}));
}

struct NarrowCase {
    int sliderWidth;
    int thumbWidth;   // 0: no thumb picture
    int x;
    int value;
};
class NarrowSliderTest : public SliderTest, public testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowSliderTest, ThumbFillingTheSliderGivesAnEndValue)
{
    // Odd skins: a thumb as wide as the slider leaves no track to divide.
    const NarrowCase& c = GetParam();
    CPngHSliderBar s;
    s.create(&window_, 3, QRect(0, 0, c.sliderWidth, 20));
    s.setThumbPictures(c.thumbWidth ? Solid(c.thumbWidth, 20, Qt::red) : QImage(), QImage(), true);
    s.setRange(1, 10);
    EXPECT_EQ(s.valueAt(QPoint(c.x, 5)), c.value);
}
INSTANTIATE_TEST_SUITE_P(Shapes, NarrowSliderTest,
                         testing::Values(NarrowCase{0, 0, 0, 1}, NarrowCase{1, 1, 0, 1}, NarrowCase{1, 0, 1, 10},
                                         NarrowCase{10, 10, 4, 1}, NarrowCase{10, 10, 6, 10},
                                         NarrowCase{10, 12, 0, 1}, NarrowCase{10, 12, 9, 10}));

TEST_F(SliderTest, RangeAndPosition)
{
    CPngHSliderBar s;
    s.create(&window_, 1, QRect(0, 0, 100, 20));
    EXPECT_EQ(s.position(), 0);
    s.setRange(1, 10);
    EXPECT_EQ(s.position(), 1);
    s.setPosition(42);   // no clamping
    EXPECT_EQ(s.position(), 42);
    s.setRange(1, 10);
    EXPECT_EQ(s.position(), 10);
}

TEST_F(SliderTest, BubbleShowsTheValueOverTheThumb)
{
    slider_.setPosition(7);
    const QPoint thumb = slider_.thumbPlace();
    EXPECT_EQ(thumb, QPoint(133, 0));
    QTest::mouseMove(&slider_, thumb + QPoint(2, 5));
    ASSERT_TRUE(slider_.bubbleShown());
    EXPECT_TRUE(slider_.bubble()->isVisible());
    EXPECT_EQ(slider_.bubble()->text(), "7");
    EXPECT_EQ(slider_.bubble()->pos(), slider_.mapToGlobal(thumb) + QPoint(-9, -36));
    EXPECT_TRUE(slider_.timerActive(CPngHSliderBar::kBubbleTimer));

    // Off the thumb: hidden at once.
    QTest::mouseMove(&slider_, QPoint(5, 5));
    EXPECT_FALSE(slider_.bubbleShown());
    EXPECT_FALSE(slider_.bubble()->isVisible());

    // Shown again, then the pointer leaves the slider without a move over it: the timer hides it.
    QTest::mouseMove(&slider_, thumb + QPoint(2, 5));
    ASSERT_TRUE(slider_.bubbleShown());
    QCursor::setPos(slider_.mapToGlobal(QPoint(0, 100)));
    slider_.fireTimer(CPngHSliderBar::kBubbleTimer);
    EXPECT_FALSE(slider_.bubbleShown());
    EXPECT_FALSE(slider_.timerActive(CPngHSliderBar::kBubbleTimer));

    // While the thumb is dragged the bubble stays, goes with it and says the new value,
    // in the words the owner chose.
    slider_.setValueText([](int v) { return QStringLiteral("%1 px").arg(v * 100); });
    QTest::mouseMove(&slider_, thumb + QPoint(3, 5));
    QTest::mousePress(&slider_, Qt::LeftButton, {}, thumb + QPoint(3, 5));
    ASSERT_TRUE(slider_.bubbleShown());
    EXPECT_EQ(slider_.bubble()->text(), "700 px");
    QTest::mouseMove(&slider_, QPoint(200, 5));
    EXPECT_EQ(answer(), (std::vector<int>{10}));
    EXPECT_TRUE(slider_.bubbleShown());
    EXPECT_EQ(slider_.bubble()->text(), "1000 px");
    EXPECT_EQ(slider_.bubble()->pos(), slider_.mapToGlobal(slider_.thumbPlace()) + QPoint(-9, -36));
    QTest::mouseRelease(&slider_, Qt::LeftButton, {}, QPoint(200, 5));
    answer();
}

TEST_F(SliderTest, APressAnywhereShowsTheValueItMovesTo)
{
    QTest::mousePress(&slider_, Qt::LeftButton, {}, QPoint(20, 5));
    ASSERT_TRUE(slider_.bubbleShown());
    QTest::mouseRelease(&slider_, Qt::LeftButton, {}, QPoint(20, 5));
    answer();
    EXPECT_EQ(slider_.bubble()->text(), QString::number(slider_.position()));
}

TEST_F(SliderTest, NoBubbleWhenTurnedOffOrHidden)
{
    slider_.setShowValueBubble(false);
    QTest::mouseMove(&slider_, slider_.thumbPlace() + QPoint(2, 5));
    EXPECT_FALSE(slider_.bubbleShown());

    slider_.setShowValueBubble(true);
    QTest::mouseMove(&slider_, QPoint(150, 5));
    QTest::mouseMove(&slider_, slider_.thumbPlace() + QPoint(2, 5));
    ASSERT_TRUE(slider_.bubbleShown());
    slider_.hide();
    EXPECT_FALSE(slider_.bubble()->isVisible());
}

}  // namespace

namespace {

TEST_F(SliderTest, SlidersTakeTheirBubbleAndTimerWithThem)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto before = QApplication::allWidgets().size();
    for (int i = 0; i < 50; ++i) {
        CPngHSliderBar s;
        CreateSkinSlider(&window_, &s, 10000 + i, "SENSITIVITY", "1", 1, 10, true, background_);
        s.setPosition(5);
        SendMove(&s, s.thumbPlace() + QPoint(2, 5));
        EXPECT_TRUE(s.bubbleShown());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

}  // namespace
