#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "FixtureSkin.h"
#include "MessageRecorder.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CSkinScrollBar.h"

using namespace quillet::skin;
using namespace quillet::window;

namespace {

TEST(ListBoxTest, PressReportsTheRowUnderThePointerOrTheNearest)
{
    FixtureSkin skin;
    MessageRecorder dialog;
    dialog.resize(300, 400);
    auto* list = new CListBoxEx(&dialog);
    list->setGeometry(0, 0, 200, 300);
    list->setFrameColorAndBlackBackground();
    list->setTallRows();
    list->setWhiteText();
    for (auto name : {"Macro 1", "Macro 2", "Macro 3"}) list->addRow(name);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->rowHeight(), 40);
    EXPECT_EQ(list->frameColor(), QColor(0xFF, 0x67, 0x61));
    EXPECT_EQ(list->visualItemRect(list->item(1)).top(), 40);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 45));
    EXPECT_EQ(dialog.take(MsgListBoxPress), (std::vector<RecordedMessage>{{MsgListBoxPress, 1, 0}}));
    EXPECT_EQ(list->currentRow(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 250));
    EXPECT_EQ(dialog.take(MsgListBoxPress), (std::vector<RecordedMessage>{{MsgListBoxPress, 2, 0}}));
    // The reported row is the selected (framed) one.
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->selectionIndex(), 2);
    list->selectRow(0);
    EXPECT_EQ(list->selectionIndex(), 0);
    // The keys move the frame with the selection.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->selectionIndex(), 1);
    EXPECT_FALSE(list->grab().isNull());

    // The wheel scrolls one row per notch.
    for (int i = 4; i <= 12; ++i) list->addRow(QString("Macro %1").arg(i));
    QCoreApplication::processEvents();
    QWheelEvent down(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &down);
    EXPECT_EQ(list->verticalScrollBar()->value(), 1);
    QWheelEvent up(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &up);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

class ListBoxButtonTest : public testing::TestWithParam<Qt::MouseButton> {};

TEST_P(ListBoxButtonTest, OnlyTheLeftButtonSelectsSoTheFramedRowIsTheReportedOne)
{
    FixtureSkin skin;
    MessageRecorder dialog;
    dialog.resize(300, 400);
    auto* list = new CListBoxEx(&dialog);
    list->setGeometry(0, 0, 200, 300);
    list->setTallRows();
    for (auto name : {"Macro 1", "Macro 2", "Macro 3"}) list->addRow(name);
    dialog.show();
    QCoreApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_EQ(dialog.take(MsgListBoxPress), (std::vector<RecordedMessage>{{MsgListBoxPress, 0, 0}}));

    QTest::mouseClick(list->viewport(), GetParam(), {}, QPoint(50, 85));
    QTest::mouseDClick(list->viewport(), GetParam(), {}, QPoint(50, 85));
    EXPECT_TRUE(dialog.take(MsgListBoxPress).empty());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->selectionIndex(), 0);

    // A key that moves the frame reports the new row as a press would.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectionIndex(), 1);
    EXPECT_EQ(dialog.take(MsgListBoxPress), (std::vector<RecordedMessage>{{MsgListBoxPress, 1, 0}}));
}
INSTANTIATE_TEST_SUITE_P(Buttons, ListBoxButtonTest, testing::Values(Qt::RightButton, Qt::MiddleButton));

struct KeyCase {
    const char* typed;
    const char* result;
};
class SignedFilterTest : public testing::TestWithParam<KeyCase> {};

TEST_P(SignedFilterTest, OnlyDigitsAndMinusPass)
{
    CClrEdit edit;
    edit.setSignedNumberFilter(true);
    QTest::keyClicks(&edit, GetParam().typed);
    EXPECT_EQ(edit.text(), GetParam().result);
}
INSTANTIATE_TEST_SUITE_P(Keys, SignedFilterTest,
                         testing::Values(KeyCase{"a", ""}, KeyCase{"-", "-"}, KeyCase{"-12x3", "-123"},
                                         KeyCase{"4.5", "45"}));

TEST(ClrEditTest, TextSitsInTheMiddleAndColoursApply)
{
    CClrEdit edit;
    edit.resize(80, 40);
    edit.setSkinFont("DejaVu Sans", 16);
    const QFontMetrics fm(edit.font());
    EXPECT_EQ(edit.topOffset(), (40 - fm.leading() - fm.height()) / 2);
    edit.setBackgroundColor(Qt::black);
    edit.setTextColor(Qt::white);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(Qt::black));
    QTest::keyClicks(&edit, "a");
    EXPECT_EQ(edit.text(), "a");   // no filter by default
}

struct HitCase {
    int along;
    int hit;
};
class ScrollHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(ScrollHitTest, PartsAlongTheBar)
{
    // 200 px bar, 20 px cells, rows 0..99 with 10 visible, at position 45.
    const auto g = ScrollBarGeometry::Compute(200, 20, 0, 99, 10, 45);
    EXPECT_EQ(g.arrow, 20);
    EXPECT_EQ(g.track, 160);
    EXPECT_EQ(g.thumbLength, 16);
    EXPECT_EQ(g.thumbOffset, (160 - 16) * 45 / 90);
    EXPECT_EQ(int(g.hitAt(GetParam().along)), GetParam().hit);
}
INSTANTIATE_TEST_SUITE_P(Points, ScrollHitTest,
                         testing::Values(HitCase{0, 0}, HitCase{19, 0}, HitCase{20, 2}, HitCase{91, 2},
                                         HitCase{92, 5}, HitCase{107, 5}, HitCase{108, 3}, HitCase{179, 3},
                                         HitCase{180, 1}, HitCase{199, 1}));

TEST(ScrollBarTest, ShortBarsAndFullRanges)
{
    auto tiny = ScrollBarGeometry::Compute(30, 20, 0, 99, 10, 0);
    EXPECT_EQ(tiny.arrow, 15);
    EXPECT_EQ(tiny.track, 0);
    auto noThumb = ScrollBarGeometry::Compute(200, 20, 0, 9, 10, 0);
    EXPECT_EQ(noThumb.thumbLength, 0);
    EXPECT_EQ(noThumb.thumbOffset, 80);
    EXPECT_EQ(int(noThumb.hitAt(20 + 79)), 2);
    EXPECT_EQ(int(noThumb.hitAt(20 + 80)), 3);
    // Track of 11 px: no thumb drawn, but the track still splits where the thumb would be.
    for (auto [position, offset] : {std::pair{0, 0}, std::pair{45, 5}, std::pair{90, 11}}) {
        auto narrow = ScrollBarGeometry::Compute(51, 20, 0, 99, 10, position);
        EXPECT_EQ(narrow.thumbLength, 0);
        EXPECT_EQ(narrow.thumbOffset, offset) << position;
        EXPECT_EQ(int(narrow.hitAt(20 + 5)), offset > 5 ? 2 : 3) << position;
    }
}

class ScrollCellsTest : public testing::TestWithParam<Qt::Orientation> {};

TEST_P(ScrollCellsTest, PartsComeFromTheirColumns)
{
    // Cell column c painted grey 20 * (c + 1); the vertical parts are columns 0-3, the
    // horizontal ones 4-7.
    QImage cells(9 * 10, 3 * 10, QImage::Format_ARGB32_Premultiplied);
    for (int c = 0; c < 9; ++c)
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < 10; ++x) cells.setPixel(c * 10 + x, y, qRgb(20 * (c + 1), 20 * (c + 1), 20 * (c + 1)));
    const bool vertical = GetParam() == Qt::Vertical;
    CSkinScrollBar bar(GetParam());
    bar.resize(vertical ? 10 : 200, vertical ? 200 : 10);
    bar.setBitmap(cells);
    bar.setRange(0, 99, 10);
    bar.setPosition(0);
    const QImage shot = bar.grab().toImage();
    auto greyAt = [&](int along) { return qRed(shot.pixel(vertical ? QPoint(5, along) : QPoint(along, 5))); };
    const int first = vertical ? 0 : 4;
    const auto g = bar.geometryNow();
    EXPECT_EQ(greyAt(2), 20 * (first + 1));                                      // first arrow
    EXPECT_EQ(greyAt(197), 20 * (first + 2));                                    // last arrow
    EXPECT_EQ(greyAt(g.arrow + g.thumbOffset + 2), 20 * (first + 3));            // thumb
    EXPECT_EQ(greyAt(g.arrow + g.thumbOffset + g.thumbLength + 5), 20 * (first + 4));   // track
}
INSTANTIATE_TEST_SUITE_P(Orientations, ScrollCellsTest, testing::Values(Qt::Vertical, Qt::Horizontal));

TEST(ScrollBarTest, PressRepeatsUntilTheEnd)
{
    MessageRecorder parent;
    parent.resize(100, 300);
    auto* bar = new CSkinScrollBar(Qt::Vertical, &parent);
    bar->setGeometry(0, 0, 50, 200);
    QImage skin(9 * 20, 3 * 20, QImage::Format_ARGB32_Premultiplied);
    skin.fill(Qt::gray);
    bar->setBitmap(skin);
    EXPECT_EQ(bar->width(), 20);
    bar->setRange(0, 99, 10);
    bar->setPosition(1);
    parent.show();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(parent.take(MsgVScroll), (std::vector<RecordedMessage>{{MsgVScroll, ScrollLineUp, MessageWindow::Handle(bar)}}));
    EXPECT_TRUE(bar->timerActive(CSkinScrollBar::kRepeatTimer));
    bar->fireTimer(CSkinScrollBar::kRepeatTimer);
    EXPECT_EQ(parent.take(MsgVScroll).size(), 1u);
    bar->setPosition(0);   // the parent scrolled to the top
    bar->fireTimer(CSkinScrollBar::kRepeatTimer);
    EXPECT_TRUE(parent.take(MsgVScroll).empty());
    EXPECT_FALSE(bar->timerActive(CSkinScrollBar::kRepeatTimer));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 5));

    // Dragging the thumb: track messages while moving, the position on release.
    const auto g = bar->geometryNow();
    const int thumbMid = g.arrow + g.thumbOffset + g.thumbLength / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, thumbMid));
    QTest::mouseMove(bar, QPoint(5, thumbMid + 80));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, thumbMid + 80));
    const auto msgs = parent.take(MsgVScroll);
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_EQ(LowWord(msgs.front().wParam), ScrollThumbTrack);
    EXPECT_EQ(LowWord(msgs.back().wParam), ScrollThumbPosition);
    EXPECT_EQ(HighWord(msgs.back().wParam), HighWord(msgs.front().wParam));
}

}  // namespace
