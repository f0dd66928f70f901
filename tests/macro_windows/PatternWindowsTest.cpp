// The pattern editor and the two selection dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "../support/EventPairs.h"
#include "../support/TempDir.h"
#include "macro/windows/CSelMacroDlg.h"
#include "recoil/windows/CSelPressureGunDlg.h"
#include "dialogs/CWarnDlg.h"
#include "platform/os/ini/IniFile.h"
#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "recoil/PatternEvents.h"
#include "recoil/windows/BulletColumns.h"
#include "recoil/windows/CDlgPressureGunSet.h"
#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CListBoxEx.h"
#include "skin/controls/CPngListBtn.h"

using namespace quillet;
using namespace quillet::dialogs;
using namespace quillet::recoil;
using namespace quillet::window;
using quillet::test::Events;
using quillet::test::EventsOf;
using F = BulletField;

namespace {

class PatternWindowsTest : public testing::Test {
protected:
    PatternWindowsTest() : store_(dir_.file("BulletSetting"))
    {
        store_.SeedPresets();
        store_.GetBulletSetting(list_);
        Clock::Override([this] { return now_; });
    }
    ~PatternWindowsTest() override { Clock::Override({}); }

    void click(QWidget* button)
    {
        now_ += 1000;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
        QCoreApplication::sendPostedEvents();
    }
    void chooseCount(BulletColumns* columns, int count)
    {
        click(columns->countButton());
        ASSERT_NE(columns->countMenu(), nullptr);
        click(columns->countMenu()->row(count - 1));
    }
    std::string key(int number, const char* name)
    {
        return ini::IniFile::Load(store_.path()).GetString(RecoilStore::SectionName(number), name, "?");
    }

    test::TempDir dir_;
    RecoilStore store_;
    MacroList list_;
    qint64 now_ = 100000;
};

}  // namespace

TEST_F(PatternWindowsTest, NewPatternSavedAsIsHasOneDefaultBullet)
{
    CDlgPressureGunSet dlg(nullptr, store_, list_, -1);
    EXPECT_EQ(dlg.nameEdit()->text(), "Pattern 1");
    EXPECT_TRUE(dlg.nameEdit()->isEnabled());
    click(dlg.okButton());
    ASSERT_TRUE(dlg.saved());
    const PatternRecord saved = store_.LoadPatternRecord(8);
    EXPECT_EQ(saved.name, "Pattern 1");
    EXPECT_EQ(EventsOf(saved.events), (Events{{1, 1}, {255, 1}, {1, 0}, {255, 100}, {12, 50 * 256}}));
    MacroList after;
    store_.GetBulletSetting(after);
    EXPECT_EQ(after.size(), 9);
}

TEST_F(PatternWindowsTest, EditorColumnsAndTypedInput)
{
    CDlgPressureGunSet dlg(nullptr, store_, list_, 2);
    dlg.show();
    EXPECT_FALSE(dlg.nameEdit()->isEnabled());   // a preset keeps its name
    BulletColumns* columns = dlg.columns();
    EXPECT_EQ(columns->edit(0, F::Vertical)->text(), "-30");
    EXPECT_EQ(columns->edit(0, F::Interval)->text(), "40");

    chooseCount(columns, 3);
    EXPECT_EQ(columns->count(), 3);
    EXPECT_EQ(columns->spacing(), 130);
    EXPECT_EQ(columns->edit(2, F::Interval)->x() - columns->edit(0, F::Interval)->x(), 260);
    EXPECT_TRUE(columns->edit(2, F::Interval)->isVisible());
    EXPECT_FALSE(columns->edit(3, F::Interval)->isVisible());
    // The new columns start as a new bullet: 100 ms, no movement.
    for (int c : {1, 2}) {
        EXPECT_EQ(columns->edit(c, F::Interval)->text(), "100") << c;
        EXPECT_EQ(columns->edit(c, F::Horizontal)->text(), "0") << c;
        EXPECT_EQ(columns->edit(c, F::Vertical)->text(), "0") << c;
    }

    struct Case {
        F field;
        const char* typed;
        const char* shown;
    } cases[] = {{F::Vertical, "-70", "-50"}, {F::Vertical, "5", "0"}, {F::Horizontal, "007", "7"},
                 {F::Horizontal, "-05", "-5"}, {F::Interval, "1234", "999"}};
    for (const Case& c : cases) {
        skin::CClrEdit* e = columns->edit(1, c.field);
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, c.typed);
        EXPECT_EQ(e->text(), c.shown) << c.typed;
    }
    columns->edit(2, F::Interval)->setText("0");
    click(columns->stepButton(2, 5));   // interval down stays at 0
    EXPECT_EQ(columns->edit(2, F::Interval)->text(), "0");
    click(columns->stepButton(2, 0));   // vertical up stays at 0
    EXPECT_EQ(columns->edit(2, F::Vertical)->text(), "0");
    click(columns->stepButton(0, 1));
    EXPECT_EQ(columns->edit(0, F::Vertical)->text(), "-31");

    click(dlg.okButton());
    EXPECT_EQ(key(2, "BulletNum"), "3");
    EXPECT_EQ(key(2, "Name"), "TOMPSON");
    const PatternRecord saved = store_.LoadPatternRecord(2);
    EXPECT_EQ(saved.events[14].code, 12);
    EXPECT_EQ(CountEvents(saved.events), 15);
    EXPECT_EQ(saved.events[4].value, 50 * 256 + 31);
}

TEST_F(PatternWindowsTest, OkNeedsANameAndAStoreThatCanBeWritten)
{
    CDlgPressureGunSet dlg(nullptr, store_, list_, -1);
    dlg.show();
    for (const char* name : {"", "   "}) {
        dlg.nameEdit()->setText(name);
        EXPECT_FALSE(dlg.okButton()->isEnabled()) << "'" << name << "'";
        dlg.save();
        EXPECT_FALSE(dlg.saved());
    }
    dlg.nameEdit()->setText("Spray");
    EXPECT_TRUE(dlg.okButton()->isEnabled());

    const std::string before = test::ReadFile(store_.path());
    std::filesystem::permissions(store_.path(), std::filesystem::perms::owner_read);
    int warning = 0;
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<CWarnDlg*>(w); d && d->inModalRun()) {
                warning = d->messageNumber();
                d->endModal(ResultOk);
            }
    });
    click(dlg.okButton());
    EXPECT_EQ(warning, 33);
    EXPECT_FALSE(dlg.saved());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(test::ReadFile(store_.path()), before);
    std::filesystem::permissions(store_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    click(dlg.okButton());
    EXPECT_TRUE(dlg.saved());
    EXPECT_EQ(store_.LoadPatternRecord(8).name, "Spray");
}

TEST_F(PatternWindowsTest, AnEntryAnotherProgramPutInPlaceOfTheOpenOneIsKept)
{
    PatternRecord spray = store_.LoadPatternRecord(1);
    spray.name = "Spray";
    int number = -1;
    ASSERT_TRUE(store_.AddPattern(8, spray, &number));
    store_.GetBulletSetting(list_);
    CDlgPressureGunSet dlg(nullptr, store_, list_, list_.IndexOfNumber(number));
    dlg.show();
    // Meanwhile another program deletes "Spray" and imports a pattern that takes its number.
    PatternRecord imported = spray;
    imported.name = "Imported";
    ASSERT_TRUE(store_.WritePatternRecord(number, imported));
    dlg.nameEdit()->setText("Mine");
    click(dlg.okButton());
    ASSERT_TRUE(dlg.saved());

    EXPECT_EQ(store_.LoadPatternRecord(number).name, "Imported");
    EXPECT_NE(dlg.patternNumber(), number);
    EXPECT_EQ(store_.LoadPatternRecord(dlg.patternNumber()).name, "Mine");
}

TEST_F(PatternWindowsTest, StoredBulletCountsOutsideTheColumnsAreBroughtIn)
{
    for (auto [stored, shown] : {std::pair{0, 1}, std::pair{99, 8}, std::pair{-1, 1}}) {
        ini::IniFile::Update(store_.path(), [&](ini::IniDocument& doc) { doc.SetInt("BulletProfile5", "BulletNum", stored); });
        CDlgPressureGunSet dlg(nullptr, store_, list_, 5);
        EXPECT_EQ(dlg.columns()->count(), shown) << stored;
        EXPECT_GT(dlg.columns()->spacing(), 0);
    }
}

TEST_F(PatternWindowsTest, SelectionShowsAndWritesBackTheChosenPattern)
{
    const std::string nameBefore = key(4, "Name");
    {
        CSelPressureGunDlg dlg(nullptr, store_, list_);
        EXPECT_EQ(dlg.selectedIndex(), 0);   // a button without a pattern shows the first one
        EXPECT_EQ(dlg.columns()->count(), 1);
        EXPECT_EQ(dlg.columns()->edit(0, F::Vertical)->text(), "-27");

        dlg.dispatch(MsgListBoxPress, 4, 0);
        EXPECT_EQ(dlg.patternNumber(), 4);
        chooseCount(dlg.columns(), 2);
        EXPECT_EQ(dlg.columns()->spacing(), 190);
        chooseCount(dlg.columns(), 3);
        EXPECT_EQ(dlg.columns()->edit(2, F::Interval)->text(), "0");
        EXPECT_EQ(dlg.columns()->edit(2, F::Horizontal)->text(), "-50");
        dlg.columns()->edit(2, F::Horizontal)->setText("3");
        QTimer::singleShot(0, [&] { click(dlg.button(CSelPressureGunDlg::IdOk)); });
        EXPECT_EQ(dlg.doModal(), ResultOk);
    }
    EXPECT_EQ(key(4, "BulletNum"), "3");
    EXPECT_EQ(key(4, "Name"), nameBefore);
    const PatternRecord saved = store_.LoadPatternRecord(4);
    EXPECT_EQ(saved.steps[2].horizontal, 3);
    EXPECT_EQ(saved.steps[0].vertical, -30);

    // Confirming unchanged rewrites the counted bullets and the same events.
    const MacroEventArray before = store_.LoadPatternRecord(1).events;
    CSelPressureGunDlg again(nullptr, store_, list_, 1);
    QTimer::singleShot(0, [&] { click(again.button(CSelPressureGunDlg::IdOk)); });
    EXPECT_EQ(again.doModal(), ResultOk);
    EXPECT_EQ(key(1, "BulletNum"), "1");
    EXPECT_EQ(EventsOf(store_.LoadPatternRecord(1).events), EventsOf(before));

    // Cancel writes nothing.
    const std::string file = test::ReadFile(store_.path());
    CSelPressureGunDlg cancelled(nullptr, store_, list_, 3);
    chooseCount(cancelled.columns(), 5);
    QTimer::singleShot(0, [&] { click(cancelled.button(CSelPressureGunDlg::IdCancel)); });
    EXPECT_EQ(cancelled.doModal(), ResultCancel);
    EXPECT_EQ(test::ReadFile(store_.path()), file);
}

TEST_F(PatternWindowsTest, SelectionThatCannotWriteTheBulletsSaysSoAndStaysOpen)
{
    CSelPressureGunDlg dlg(nullptr, store_, list_, 4);
    chooseCount(dlg.columns(), 2);
    const std::string before = test::ReadFile(store_.path());
    std::filesystem::permissions(store_.path(), std::filesystem::perms::owner_read);
    int warning = 0;
    bool openAfterWarning = false;
    std::string fileAfterWarning;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<CWarnDlg*>(w); d && d->inModalRun()) {
                    warning = d->messageNumber();
                    d->endModal(ResultOk);
                }
        });
        click(dlg.button(CSelPressureGunDlg::IdOk));
        openAfterWarning = dlg.isVisible();
        fileAfterWarning = test::ReadFile(store_.path());
        std::filesystem::permissions(store_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        click(dlg.button(CSelPressureGunDlg::IdOk));
    });
    EXPECT_EQ(dlg.doModal(), ResultOk);
    EXPECT_EQ(warning, 41);
    EXPECT_TRUE(openAfterWarning);
    EXPECT_EQ(fileAfterWarning, before);
    EXPECT_EQ(key(4, "BulletNum"), "2") << "written by the second OK";
}

TEST_F(PatternWindowsTest, MacroSelection)
{
    MacroList macros;
    for (const char* name : {"One", "Two", "Three"}) {
        MacroRecord r;
        r.name = name;
        macros.Append(r);
    }
    struct Case {
        int initial;
        int pressRow;
        int result;
        int selected;
    } cases[] = {{0, -2, ResultOk, 0}, {2, -2, ResultOk, 2}, {7, -2, ResultCancel, -1}, {7, 1, ResultOk, 1}};
    for (const Case& c : cases) {
        CSelMacroDlg dlg(nullptr, macros, c.initial);
        EXPECT_EQ(dlg.list()->count(), 3);
        if (c.pressRow > -2) dlg.dispatch(MsgListBoxPress, quint64(c.pressRow), 0);
        QTimer::singleShot(0, [&] { click(dlg.button(CSelMacroDlg::IdOk)); });
        EXPECT_EQ(dlg.doModal(), c.result) << c.initial;
        EXPECT_EQ(dlg.selectedIndex(), c.selected) << c.initial;
    }
}
