#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>

#include <tuple>

#include "FixtureSkin.h"
#include "MessageRecorder.h"
#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CSkinScrollBar.h"
#include "skin/controls/MenuModel.h"
#include "skin/controls/MenuPick.h"
#include "skin/controls/MenuPicture.h"
#include "skin/controls/MenuPlacement.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

using namespace quillet::skin;
using namespace quillet::window;

namespace {

// A picture whose row y has the grey value y.
QImage Ramp(int h)
{
    QImage img(30, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 30; ++x) img.setPixel(x, y, qRgb(y, y, y));
    return img;
}

struct FitCase {
    int total;
    std::vector<std::pair<int, int>> rows;   // fitted row -> source row
};
class MenuFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(MenuFitTest, PictureFitsTheMenuHeight)
{
    const QImage fitted = FitMenuPicture(Ramp(100), GetParam().total, 24);
    ASSERT_EQ(fitted.size(), QSize(30, GetParam().total));
    for (auto [out, src] : GetParam().rows) EXPECT_EQ(qRed(fitted.pixel(5, out)), src) << "row " << out;
}
INSTANTIATE_TEST_SUITE_P(
    Heights, MenuFitTest,
    testing::Values(
        // edge < total < height: the top part, then the last edge rows.
        FitCase{50, {{0, 0}, {25, 25}, {26, 76}, {49, 99}}},
        // total <= edge: the first and the last half.
        FitCase{20, {{0, 0}, {9, 9}, {10, 90}, {19, 99}}},
        // total >= height: picture, middle band repeated from the edge, bottom part at the end.
        FitCase{160, {{0, 0}, {23, 23}, {24, 24}, {80, 28}, {83, 31}, {84, 24}, {159, 99}}},
        FitCase{100, {{0, 0}, {50, 50}, {99, 99}}}));

struct PlaceCase {
    const char* what;
    QRect anchor;
    MenuSide side;
    QPoint expected;
};
class MenuPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(MenuPlaceTest, MenuFlipsThenShiftsIntoTheArea)
{
    const QRect area(0, 27, 1366, 741);   // a laptop screen under a top panel
    const QPoint at = PlaceMenu(GetParam().anchor, QSize(310, 288), area, GetParam().side);
    EXPECT_EQ(at, GetParam().expected) << GetParam().what;
    EXPECT_TRUE(area.contains(QRect(at, QSize(310, 288)))) << GetParam().what;
}
INSTANTIATE_TEST_SUITE_P(
    Places, MenuPlaceTest,
    testing::Values(
        PlaceCase{"fits beside", QRect(400, 100, 320, 42), MenuSide::Right, QPoint(720, 100)},
        PlaceCase{"past the right edge: left of the anchor", QRect(1100, 100, 100, 42), MenuSide::Right, QPoint(790, 100)},
        PlaceCase{"past the bottom: last row level with the anchor", QRect(400, 600, 320, 42), MenuSide::Right,
                  QPoint(720, 354)},
        PlaceCase{"both", QRect(1171, 660, 320, 42), MenuSide::Right, QPoint(861, 414)},
        PlaceCase{"flipped still out: shifted in", QRect(100, 100, 1266, 42), MenuSide::Right, QPoint(0, 100)},
        PlaceCase{"above the area's top: shifted down", QRect(400, 0, 320, 20), MenuSide::Right, QPoint(720, 27)},
        PlaceCase{"below fits", QRect(356, 212, 260, 40), MenuSide::Below, QPoint(356, 252)},
        PlaceCase{"below past the bottom: above", QRect(356, 600, 260, 40), MenuSide::Below, QPoint(356, 312)},
        PlaceCase{"below past the right edge: right-aligned", QRect(1200, 212, 160, 40), MenuSide::Below,
                  QPoint(1050, 252)}));

TEST(MenuRowTest, LabelHeightFollowsTheSystemLanguage)
{
    EXPECT_EQ(CBitmapListBtn::LocaleFontHeight(18, QLocale(QLocale::Arabic, QLocale::Egypt)), 23);
    EXPECT_EQ(CBitmapListBtn::LocaleFontHeight(18, QLocale(QLocale::Arabic, QLocale::SaudiArabia)), 23);
    EXPECT_EQ(CBitmapListBtn::LocaleFontHeight(30, QLocale(QLocale::Japanese)), 17);
    EXPECT_EQ(CBitmapListBtn::LocaleFontHeight(18, QLocale(QLocale::Czech)), 18);
}

class MenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::Override([this] { return now_ += 1000; });
        owner_.resize(100, 100);
        owner_.show();
    }
    void TearDown() override { Clock::Override({}); }

    CBtnMenu* functionMenu(QPoint at = QPoint(10, 10))
    {
        auto* menu = new CBtnMenu(&owner_);
        menu->loadPictures(SkinFilePath("Skins/Menu/function_drop down menu_normal.jpg"),
                           SkinFilePath("Skins/Menu/function_drop down menu_over.jpg"));
        menu->setRowHeight(24);
        menu->setVisibleRows(19);
        menu->setLabelPlacement(0, 5);
        for (quint32 code : {0xA0u, 0xA1u, 0xA8u}) menu->addEntry(ToQString(FunctionText(code)), code);
        menu->addEntry("Off", 0xAB, false);
        menu->addSubEntry(2, ToQString(FunctionText(0xC0)), 0xC0);
        menu->addSubEntry(2, ToQString(FunctionText(0xC1)), 0xC1);
        menu->popup(at);
        QCoreApplication::processEvents();
        return menu;
    }

    FixtureSkin skin_;
    qint64 now_ = 0;
    MessageRecorder owner_;
};

TEST_F(MenuTest, RowsShowEntriesAndSlicesOfThePicture)
{
    std::unique_ptr<CBtnMenu> menu(functionMenu());
    EXPECT_EQ(menu->shownRows(), 4);
    EXPECT_EQ(menu->size(), QSize(120, 96));
    EXPECT_EQ(menu->row(0)->label(), "Left button");
    EXPECT_EQ(menu->row(2)->label(), "Edit keys");
    EXPECT_FALSE(menu->row(3)->isEnabled());
    EXPECT_EQ(menu->row(1)->geometry(), QRect(0, 24, 120, 24));
    EXPECT_EQ(menu->row(0)->labelColor(CBitmapBtn::Face::Normal), QColor(0xD0, 0xD0, 0xD0));
    EXPECT_EQ(menu->row(0)->labelColor(CBitmapBtn::Face::Over), QColor(0, 0, 0));
    EXPECT_EQ(menu->row(0)->labelColor(CBitmapBtn::Face::Down), QColor(0, 0, 0));
    EXPECT_EQ(menu->row(0)->labelColor(CBitmapBtn::Face::Disabled), QColor(0x46, 0x46, 0x46));
    // Row 1 shows rows 24..47 of the fitted normal picture.
    EXPECT_EQ(menu->row(1)->facePicture(CBitmapBtn::Face::Normal).pixel(3, 0), menu->fittedNormal().pixel(3, 24));
}

std::vector<QString> qtWarnings;
void RecordQtWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) qtWarnings.push_back(text);
}

TEST_F(MenuTest, PicksCarryIndexMenuIdAndEntryId)
{
    std::unique_ptr<CBtnMenu> menu(functionMenu());
    // A click on a row leaves the menu unfocused, and says nothing about it on stderr.
    qtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordQtWarning);
    QTest::mouseClick(menu->row(1), Qt::LeftButton, {}, QPoint(20, 10));
    qInstallMessageHandler(previous);
    EXPECT_EQ(owner_.take(MsgMenuPick), (std::vector<RecordedMessage>{{MsgMenuPick, MenuPick{0xFFFF, 1, 0xA1, 0}.wParam(), MenuPick{0xFFFF, 1, 0xA1, 0}.lParam()}}));
    for (const QString& w : qtWarnings) EXPECT_FALSE(w.contains("requestActivate")) << w.toStdString();

    // The entry with a sub-menu and the disabled entry post nothing.
    QTest::mouseClick(menu->row(2), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(menu->row(3), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(owner_.take(MsgMenuPick).empty());
}

TEST_F(MenuTest, SubMenuOpensBesideItsRowAndPassesPicksUp)
{
    std::unique_ptr<CBtnMenu> menu(functionMenu());
    SendMove(menu->row(2), QPoint(20, 10));
    QCoreApplication::processEvents();
    CBtnMenu* child = menu->openSubMenu();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(menu->entries()[2].subMenuOpen);
    EXPECT_EQ(child->menuId(), 2);
    EXPECT_EQ(child->pos(), menu->mapToGlobal(QPoint(120, 48)));
    EXPECT_EQ(child->row(1)->label(), "Paste");

    QTest::mouseClick(child->row(1), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(owner_.take(MsgMenuPick),
              (std::vector<RecordedMessage>{{MsgMenuPick, MenuPick{1, 2, 0xA8, 0xC1}.wParam(), MenuPick{1, 2, 0xA8, 0xC1}.lParam()}}));

    // Leaving the child for a place outside both closes it.
    QCursor::setPos(child->mapToGlobal(QPoint(10, 10)));
    SendLeave(menu.get());
    EXPECT_EQ(menu->openSubMenu(), child);
    QCursor::setPos(QPoint(0, 590));
    SendLeave(child);
    EXPECT_EQ(menu->openSubMenu(), nullptr);

    // Another row closes it.
    SendMove(menu->row(2), QPoint(20, 10));
    ASSERT_NE(menu->openSubMenu(), nullptr);
    SendMove(menu->row(0), QPoint(20, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(menu->openSubMenu(), nullptr);
    EXPECT_FALSE(menu->entries()[2].subMenuOpen);
}

TEST_F(MenuTest, EntriesWithASubMenuCarryAMarker)
{
    std::unique_ptr<CBtnMenu> menu(functionMenu());
    EXPECT_TRUE(menu->row(2)->subMenuMarker());
    EXPECT_FALSE(menu->row(0)->subMenuMarker());
    // The marker is drawn at the row's right end, in the label's colour.
    const QImage marked = menu->row(2)->grab().toImage();
    menu->row(2)->setSubMenuMarker(false);
    const QImage plain = menu->row(2)->grab().toImage();
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                EXPECT_GE(x, marked.width() - 24) << "marker pixel at " << x;
            }
    EXPECT_GT(changed, 6);
}

TEST_F(MenuTest, MenuNearTheScreensEdgeOpensInsideIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A button in the bottom-right corner: its menu goes left of it and up, fully on the screen.
    const QRect button(area.right() - 40, area.bottom() - 30, 40, 30);
    auto* menu = new CBtnMenu(&owner_);
    std::unique_ptr<CBtnMenu> guard(menu);
    menu->setRowHeight(24);
    for (quint32 code : {0xA0u, 0xA1u, 0xA2u, 0xA3u, 0xA4u}) menu->addEntry(ToQString(FunctionText(code)), code);
    menu->popup(button, MenuSide::Right);
    EXPECT_TRUE(area.contains(menu->geometry()));
    EXPECT_EQ(menu->geometry().right(), button.left() - 1);
    EXPECT_EQ(menu->geometry().bottom(), button.bottom());
    // The same from a bare point.
    menu->popup(area.bottomRight());
    EXPECT_TRUE(area.contains(menu->geometry()));
}

TEST_F(MenuTest, SubMenuFlipsAtTheScreenEdges)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Opened at the screen's foot, the menu goes up from there; its three-entry sub-menu then
    // fits neither below its row nor right of the menu.
    std::unique_ptr<CBtnMenu> menu(functionMenu(QPoint(area.right() - 130, area.bottom() + 1)));
    EXPECT_EQ(menu->geometry().bottom(), area.bottom());
    menu->addSubEntry(2, ToQString(FunctionText(0xC2)), 0xC2);
    menu->openSubMenuFor(2);
    CBtnMenu* child = menu->openSubMenu();
    ASSERT_NE(child, nullptr);
    const QPoint rowCorner = menu->mapToGlobal(QPoint(120, 48));
    // Left of the menu, its last row level with the row that opened it.
    EXPECT_EQ(child->pos(), QPoint(rowCorner.x() - 120 - 120, rowCorner.y() + 24 - 72));
    EXPECT_TRUE(area.contains(child->geometry()));
}

TEST_F(MenuTest, OpeningAndClosingManyTimesLeavesNothingBehind)
{
    // Settle what the first use creates once (fonts, screens).
    delete functionMenu();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto before = QApplication::allWidgets().size();
    for (int i = 0; i < 100; ++i) {
        CBtnMenu* menu = functionMenu();
        menu->openSubMenuFor(2);
        QTest::mouseClick(menu->row(0), Qt::LeftButton, {}, QPoint(20, 10));
        delete menu;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(QApplication::allWidgets().size(), before);
    EXPECT_EQ(owner_.take(MsgMenuPick).size(), 100u);
}

TEST_F(MenuTest, ScrollingMenuMovesByOneEntry)
{
    auto* menu = new CBtnMenu(&owner_, 7);
    std::unique_ptr<CBtnMenu> guard(menu);
    menu->setRowHeight(20);
    menu->setVisibleRows(3);
    for (int i = 0; i < 6; ++i) menu->addEntry(QString("Entry %1").arg(i), 100 + i);
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(menu->menuHeight(), 3 * 20 + 2 * 20);
    QTest::mouseClick(menu->findChildren<CBitmapBtn*>().at(1), Qt::LeftButton, {}, QPoint(5, 5));  // lower arrow
    EXPECT_EQ(menu->firstVisible(), 1);
    EXPECT_EQ(menu->row(0)->label(), "Entry 1");
    EXPECT_EQ(owner_.take(MsgMenuScroll), (std::vector<RecordedMessage>{{MsgMenuScroll, 0x10007, 0}}));
    QTest::mouseClick(menu->row(0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(owner_.take(MsgMenuPick), (std::vector<RecordedMessage>{{MsgMenuPick, MenuPick{7, 1, 101, 0}.wParam(), MenuPick{7, 1, 101, 0}.lParam()}}));
    // The scroll bar follows and scrolls the menu.
    ASSERT_NE(menu->scrollBar(), nullptr);
    EXPECT_EQ(menu->scrollBar()->position(), 1);
    MessageWindow::Send(menu, MsgVScroll, MakeParam(ScrollThumbPosition, 3), 0);
    EXPECT_EQ(menu->firstVisible(), 3);
    EXPECT_EQ(menu->row(2)->label(), "Entry 5");
    MessageWindow::Send(menu, MsgVScroll, ScrollPageDown, 0);
    EXPECT_EQ(menu->firstVisible(), 3);   // already at the end
}

}  // namespace

TEST(MenuModelTest, KeysPassOverDisabledEntriesAndWrapRound)
{
    MenuModel m;
    m.add("a", 1);
    m.add("b", 2, false);
    m.add("c", 3);
    m.addSub(2, "c1", 31);
    m.addSub(9, "none", 99);   // no such entry: nothing happens
    struct Case {
        int from, delta, expected;
    };
    for (const Case c : {Case{-1, 1, 0}, Case{-1, -1, 2}, Case{0, 1, 2}, Case{2, 1, 0}, Case{0, -1, 2}})
        EXPECT_EQ(m.step(c.from, c.delta), c.expected) << c.from << " " << c.delta;
    EXPECT_TRUE(m.pickable(0));
    EXPECT_FALSE(m.pickable(1)) << "disabled";
    EXPECT_FALSE(m.pickable(2)) << "opens a sub-menu";
    EXPECT_EQ(m.items[2].subEntries.size(), 1u);
    EXPECT_EQ(m.add(QString(400, 'x'), 4), 3);
    EXPECT_EQ(m.items[3].text.size(), MenuModel::kMaxEntryChars);
    MenuModel off;
    off.add("x", 1, false);
    EXPECT_EQ(off.step(-1, 1), -1);
}

TEST(MenuModelTest, APickReadsBackAsItWasWritten)
{
    const MenuPick sub{3, 2, 0xA8, 0xC1};
    const MenuPick back = MenuPick::Of(sub.wParam(), sub.lParam());
    EXPECT_EQ(std::tie(back.menu, back.entry, back.id, back.subId), std::tie(sub.menu, sub.entry, sub.id, sub.subId));
}
