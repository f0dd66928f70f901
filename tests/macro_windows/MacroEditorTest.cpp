// The macro editor on the offscreen platform, with the real hook library.
#include <gtest/gtest.h>

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QApplication>

#include <filesystem>

#include "../support/EventPairs.h"
#include "dialogs/CWarnDlg.h"
#include "../support/TempDir.h"
#include "keys/KeyTable.h"
#include "macro/MacroStore.h"
#include "macro/windows/CDlgMacroSet.h"
#include "macro/windows/CListBoxMacro.h"
#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "platform/window/messages/WindowTitles.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/CRename.h"

using namespace quillet;
using namespace quillet::macro;
using namespace quillet::window;
using quillet::test::Events;
using quillet::test::EventsOf;
using Dlg = CDlgMacroSet;

namespace {

class MacroEditorTest : public testing::Test {
protected:
    MacroEditorTest() : store_(dir_.file("MacroSetting"))
    {
        Clock::Override([this] { return now_; });
    }
    ~MacroEditorTest() override { Clock::Override({}); }

    // A click as the pointer gives it, later than the button's double-click guard.
    void click(Dlg& dlg, int id)
    {
        now_ += 1000;
        QTest::mouseClick(dlg.button(id), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents();
    }
    void key(Dlg& dlg, Qt::Key k)
    {
        now_ += 40;
        QTest::keyClick(dlg.windowHandle(), k);
    }
    void storeMacro(const Events& events)
    {
        MacroRecord r;
        r.name = "Old";
        for (size_t i = 0; i < events.size(); ++i) r.events[i] = {uint8_t(events[i].first), 0, uint16_t(events[i].second)};
        ASSERT_TRUE(store_.AddMacro(0, r));
        store_.GetMacroSetting(list_);
    }

    test::TempDir dir_;
    MacroStore store_;
    MacroList list_;
    qint64 now_ = 100000;
};

const int A = VirtualKeyToKeyCode('A'), B = VirtualKeyToKeyCode('B'), C = VirtualKeyToKeyCode('C');

}  // namespace

TEST_F(MacroEditorTest, RecordsKeysThroughTheHookLibraryAndSaves)
{
    Dlg dlg(nullptr, store_, list_, -1);
    ASSERT_TRUE(dlg.hookLoaded());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Norvale Quillet_Macro");
    EXPECT_TRUE(WindowExists("Norvale Quillet_Macro"));
    EXPECT_EQ(dlg.nameEdit()->text(), "Macro 1");
    EXPECT_FALSE(dlg.button(Dlg::IdOk)->isEnabled());

    key(dlg, Qt::Key_Z);   // not recording: not taken
    click(dlg, Dlg::IdDelayReal);
    click(dlg, Dlg::IdRecord);
    EXPECT_TRUE(dlg.recorder().recording());
    EXPECT_FALSE(dlg.button(Dlg::IdCancel)->isEnabled());
    key(dlg, Qt::Key_A);
    key(dlg, Qt::Key_B);
    click(dlg, Dlg::IdRecord);   // the click that stops is not recorded
    EXPECT_FALSE(dlg.recorder().recording());
    EXPECT_EQ(EventsOf(dlg.recorder().events()),
              (Events{{A, 1}, {255, 1}, {A, 0}, {255, 40}, {B, 1}, {255, 1}, {B, 0}}));
    EXPECT_EQ(dlg.eventList()->count(), 7);
    EXPECT_EQ(dlg.eventList()->rowKind(1), CListBoxMacro::KindDelay);
    EXPECT_EQ(dlg.eventList()->item(3)->text(), "Delay 40 ms");

    click(dlg, Dlg::IdRepeatFirst + 1);
    dlg.repeatCountEdit()->setText("7");
    dlg.nameEdit()->clear();
    EXPECT_FALSE(dlg.button(Dlg::IdOk)->isEnabled());
    dlg.nameEdit()->setText("Reload");
    ASSERT_TRUE(dlg.button(Dlg::IdOk)->isEnabled());
    click(dlg, Dlg::IdOk);
    EXPECT_TRUE(dlg.saved());

    MacroList saved;
    store_.GetMacroSetting(saved);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).name, "Reload");
    EXPECT_EQ(saved.at(0).repeatType, 1);
    EXPECT_EQ(saved.at(0).repeatCount, 7);
    EXPECT_EQ(EventsOf(saved.at(0).events), EventsOf(dlg.recorder().events()));
}

TEST_F(MacroEditorTest, OkThatCannotWriteTheStoreWarnsAndKeepsTheEditorOpen)
{
    storeMacro({{A, 1}, {A, 0}});
    std::filesystem::permissions(store_.path(), std::filesystem::perms::owner_read);
    const std::string before = test::ReadFile(store_.path());
    Dlg dlg(nullptr, store_, list_, -1);
    dlg.show();
    click(dlg, Dlg::IdDelayNone);
    click(dlg, Dlg::IdRecord);
    key(dlg, Qt::Key_B);
    click(dlg, Dlg::IdRecord);
    QString warning;
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<dialogs::CWarnDlg*>(w); d && d->inModalRun()) {
                warning = QString::number(d->messageNumber()) + " " + d->messageText().remove(QChar(0x200B));
                d->endModal(ResultOk);
            }
    });
    click(dlg, Dlg::IdOk);
    EXPECT_TRUE(warning.startsWith("32 ")) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QString::fromStdString(store_.path()))) << warning.toStdString();
    EXPECT_FALSE(dlg.saved());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(EventsOf(dlg.recorder().events()), (Events{{B, 1}, {B, 0}})) << "the recording is still there";
    EXPECT_EQ(test::ReadFile(store_.path()), before);

    std::filesystem::permissions(store_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    click(dlg, Dlg::IdOk);
    EXPECT_TRUE(dlg.saved());
    MacroList saved;
    store_.GetMacroSetting(saved);
    EXPECT_EQ(saved.size(), 2);
}

TEST_F(MacroEditorTest, AnEntryAnotherProgramPutInPlaceOfTheOpenOneIsKept)
{
    storeMacro({{A, 1}, {A, 0}});
    Dlg dlg(nullptr, store_, list_, 0);
    dlg.show();
    // Meanwhile another program deletes "Old" and imports a macro that takes its number.
    MacroRecord imported;
    imported.name = "Imported";
    imported.events[0] = {uint8_t(C), 0, 1};
    ASSERT_TRUE(store_.WriteMacroRecord(0, imported));
    dlg.nameEdit()->setText("Mine");
    click(dlg, Dlg::IdOk);
    ASSERT_TRUE(dlg.saved());

    EXPECT_EQ(store_.LoadMacroRecord(0).name, "Imported");
    EXPECT_EQ(EventsOf(store_.LoadMacroRecord(0).events), EventsOf(imported.events));
    MacroList saved;
    store_.GetMacroSetting(saved);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.at(1).name, "Mine");
    EXPECT_EQ(EventsOf(saved.at(1).events), (Events{{A, 1}, {A, 0}}));
}

TEST_F(MacroEditorTest, ReleasesAddedWhenRecordingStopsAreShown)
{
    for (const int mode : {Dlg::IdDelayNone, Dlg::IdDelayReal}) {
        SCOPED_TRACE(mode);
        Dlg dlg(nullptr, store_, list_, -1);
        dlg.show();
        click(dlg, mode);
        click(dlg, Dlg::IdRecord);
        dlg.hookMessage(0x40A, 'A', 0);   // pressed, still held when recording stops
        click(dlg, Dlg::IdRecord);
        const Events expected = mode == Dlg::IdDelayNone ? Events{{A, 1}, {A, 0}} : Events{{A, 1}, {255, 1000}, {A, 0}};
        EXPECT_EQ(EventsOf(dlg.recorder().events()), expected);
        ASSERT_EQ(dlg.eventList()->count(), int(expected.size()));
        EXPECT_EQ(dlg.eventList()->rowKind(int(expected.size()) - 1), CListBoxMacro::KindRelease);
    }
}

TEST_F(MacroEditorTest, TheClickThatStopsRecordingIsNotRecorded)
{
    Dlg dlg(nullptr, store_, list_, -1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    click(dlg, Dlg::IdDelayNone);
    click(dlg, Dlg::IdRecord);
    QWindow* window = dlg.windowHandle();
    // The editor asks the pointer where a click happened: it is put where each click is.
    const auto clickAt = [&](QPoint pos) {
        QCursor::setPos(dlg.mapToGlobal(pos));
        now_ += 1000;
        QTest::mouseClick(window, Qt::LeftButton, {}, pos);
    };
    const QPoint record = dlg.button(Dlg::IdRecord)->geometry().center();
    const QPoint elsewhere(600, 600);
    ASSERT_FALSE(dlg.button(Dlg::IdRecord)->geometry().contains(elsewhere));
    clickAt(elsewhere);   // recorded
    EXPECT_TRUE(dlg.recorder().recording());
    clickAt(record);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(dlg.recorder().recording());
    EXPECT_EQ(EventsOf(dlg.recorder().events()), (Events{{1, 1}, {1, 0}}));
}

TEST_F(MacroEditorTest, KeyboardFiltering)
{
    Dlg dlg(nullptr, store_, list_, -1);
    dlg.show();
    click(dlg, Dlg::IdDelayFixed);
    click(dlg, Dlg::IdRepeatFirst + 1);
    struct Case {
        skin::CClrEdit* edit;
        const char* typed;
        const char* shown;
    } cases[] = {
        {dlg.fixedDelayEdit(), "99999", "12750"},
        {dlg.fixedDelayEdit(), "12750", "12750"},
        {dlg.repeatCountEdit(), "20", "15"},
        {dlg.repeatCountEdit(), "9", "9"},
    };
    for (const Case& c : cases) {
        c.edit->setFocus();
        c.edit->clear();
        QTest::keyClicks(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.shown) << c.typed;
    }
    QSignalSpy enter(dlg.nameEdit(), &QLineEdit::returnPressed);
    dlg.nameEdit()->setFocus();
    QTest::keyClick(dlg.nameEdit(), Qt::Key_Return);
    QTest::keyClick(dlg.nameEdit(), Qt::Key_Escape);
    EXPECT_EQ(enter.count(), 0);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(MacroEditorTest, LimitStopsRecordingWithWarning14)
{
    Dlg dlg(nullptr, store_, list_, -1);
    dlg.show();
    click(dlg, Dlg::IdDelayNone);
    click(dlg, Dlg::IdRecord);
    for (int i = 0; i < 92; ++i) dlg.hookMessage(0x40A, i % 4 < 2 ? 'A' : 'B', i % 2 ? 0x80 : 0);
    EXPECT_EQ(dlg.recorder().count(), 92);
    // The warning opens once the report has returned; it is closed as soon as it is there.
    bool warned = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!WindowExists("Norvale Quillet_Warning")) return;
        warned = true;
        PostToWindow("Norvale Quillet_Warning", MsgClose, 0, 0);
    });
    closer.start(10);
    EXPECT_EQ(dlg.hookMessage(0x40A, 'C', 0), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return warned && !WindowExists("Norvale Quillet_Warning"); }, 10000));
    EXPECT_FALSE(dlg.recorder().recording());
    EXPECT_EQ(dlg.recorder().count(), 92);
    EXPECT_TRUE(dlg.button(Dlg::IdOk)->isEnabled());
}

TEST_F(MacroEditorTest, EditsAStoredMacroInGroups)
{
    storeMacro({{A, 1}, {255, 10}, {A, 0}, {255, 20}, {B, 1}, {255, 30}, {B, 0}});
    Dlg dlg(nullptr, store_, list_, 0);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_FALSE(dlg.isNew());
    EXPECT_EQ(dlg.nameEdit()->text(), "Old");

    // Up on B's release: B's group moves first and gets the delay it lacked.
    dlg.eventList()->setCurrentRow(6);
    click(dlg, Dlg::IdUp);
    EXPECT_EQ(EventsOf(dlg.recorder().events()),
              (Events{{B, 1}, {255, 30}, {B, 0}, {255, 50}, {A, 1}, {255, 10}, {A, 0}, {255, 20}}));
    EXPECT_EQ(dlg.eventList()->currentRow(), 0);

    // Modify on a key event: the next key replaces the group's key.
    dlg.eventList()->setCurrentRow(4);
    dlg.dispatch(MsgEventListClick, 4, 0);
    click(dlg, Dlg::IdModify);
    EXPECT_TRUE(dlg.recorder().modifyMode());
    EXPECT_EQ(dlg.hookMessage(0x40A, 'C', 0), 1);
    click(dlg, Dlg::IdRecord);
    EXPECT_EQ(dlg.recorder().events()[4].code, C);
    EXPECT_EQ(dlg.recorder().events()[6].code, C);
    EXPECT_EQ(dlg.recorder().count(), 8);

    // Modify on a delay: the inline edit; 0 becomes 1 ms, 99999 (cut to 5 digits) 12750.
    for (auto [typed, value] : {std::pair{"0", 1}, std::pair{"99999", 12750}}) {
        dlg.eventList()->setCurrentRow(1);
        click(dlg, Dlg::IdModify);
        ASSERT_TRUE(dlg.inlineEdit() && dlg.inlineEdit()->editing());
        dlg.inlineEdit()->editor()->setText(typed);
        QTest::keyClick(dlg.inlineEdit()->editor(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dlg.recorder().events()[1].value, value) << typed;
    }

    dlg.eventList()->setCurrentRow(5);
    click(dlg, Dlg::IdDelete);
    EXPECT_EQ(dlg.recorder().count(), 4);

    click(dlg, Dlg::IdOk);
    MacroList saved;
    store_.GetMacroSetting(saved);
    ASSERT_EQ(saved.size(), 1);   // an edit registers nothing new
    EXPECT_EQ(saved.at(0).name, "Old");
    EXPECT_EQ(EventsOf(saved.at(0).events), (Events{{B, 1}, {255, 12750}, {B, 0}, {255, 50}}));
}

TEST_F(MacroEditorTest, CancelAndCloseByTitleKeepTheStore)
{
    storeMacro({{A, 1}, {A, 0}});
    const std::string before = test::ReadFile(store_.path());
    Dlg dlg(nullptr, store_, list_, 0);
    QTimer::singleShot(0, [&] {
        dlg.eventList()->setCurrentRow(0);
        click(dlg, Dlg::IdDelete);
        PostToWindow("Norvale Quillet_Macro", MsgClose, 0, 0);
    });
    EXPECT_EQ(dlg.runModal(), ResultCancel);
    EXPECT_FALSE(dlg.saved());
    EXPECT_EQ(test::ReadFile(store_.path()), before);
}

TEST_F(MacroEditorTest, AFullMacroOpensAndEditsInsideItsArray)
{
    Events full;
    for (int i = 0; i < 92; ++i) full.emplace_back(i % 4 == 1 || i % 4 == 3 ? 255 : A, i % 4 == 0 ? 1 : i % 4 == 2 ? 0 : 20);
    storeMacro(full);
    Dlg dlg(nullptr, store_, list_, 0);
    EXPECT_EQ(dlg.eventList()->count(), 92);
    dlg.eventList()->setCurrentRow(91);
    click(dlg, Dlg::IdUp);
    click(dlg, Dlg::IdDown);
    EXPECT_EQ(dlg.recorder().count(), 92);
    dlg.eventList()->setCurrentRow(90);
    click(dlg, Dlg::IdDelete);
    EXPECT_EQ(dlg.recorder().count(), 88);
    EXPECT_TRUE(dlg.button(Dlg::IdOk)->isEnabled());
}

TEST_F(MacroEditorTest, EscapeHeldForASecondStopsRecordingAndTheRowsSayPressOrRelease)
{
    Dlg dlg(nullptr, store_, list_, -1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    click(dlg, Dlg::IdDelayNone);
    click(dlg, Dlg::IdRecord);
    key(dlg, Qt::Key_A);
    key(dlg, Qt::Key_Escape);   // a tap: a key like any other
    now_ += 40;
    QTest::keyPress(dlg.windowHandle(), Qt::Key_Escape);
    now_ += 1200;
    QTest::keyRelease(dlg.windowHandle(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(dlg.recorder().recording()) << "held a second, Escape stops";
    const uint8_t esc = VirtualKeyToKeyCode(0x1B);
    EXPECT_EQ(EventsOf(dlg.recorder().events()), (Events{{A, 1}, {A, 0}, {esc, 1}, {esc, 0}}));
    ASSERT_EQ(dlg.eventList()->count(), 4);
    // The rows show the key with a mark; a screen reader hears which of the two it is.
    const auto spoken = [&](int row) { return dlg.eventList()->item(row)->data(Qt::AccessibleTextRole).toString(); };
    EXPECT_NE(spoken(0), spoken(1));
    EXPECT_TRUE(spoken(0).contains(dlg.eventList()->item(0)->text()));
}
