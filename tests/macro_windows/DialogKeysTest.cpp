// The skinned dialogs and editors with the keyboard alone: real key events to the focused
// control of an active window, as the window system delivers them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <functional>
#include <set>
#include <memory>

#include "../support/TempDir.h"
#include "support/Keyboard.h"
#include "dialogs/CColorDlg.h"
#include "dialogs/CPreference.h"
#include "macro/windows/CSelMacroDlg.h"
#include "recoil/windows/CSelPressureGunDlg.h"
#include "dialogs/CWarnDlg.h"
#include "macro/MacroStore.h"
#include "macro/windows/CDlgMacroSet.h"
#include "platform/window/messages/Messages.h"
#include "recoil/RecoilStore.h"
#include "recoil/windows/BulletColumns.h"
#include "recoil/windows/CDlgPressureGunSet.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/values/SkinFile.h"

using namespace quillet;
using namespace quillet::dialogs;
using namespace quillet::window;

namespace {

constexpr int kStillOpen = -7;

struct Stores {
    test::TempDir dir;
    MacroStore macros{dir.file("MacroSetting")};
    RecoilStore patterns{dir.file("BulletSetting")};
    MacroList macroList;
    MacroList patternList;
    Stores()
    {
        for (const char* name : {"One", "Two"}) {
            MacroRecord r;
            r.name = name;
            macroList.Append(r);
        }
        patterns.SeedPresets();
        patterns.GetBulletSetting(patternList);
    }
};

// One dialog: how it is made, its buttons and its menu.
struct DialogCase {
    const char* name;
    std::function<MessageWindow*(Stores&)> make;
    // The names Tab visits from the first focus on, all the way round.
    QStringList tabNames;
    // Enter with the focus on no button: the result, or kStillOpen.
    int enterResult;
    // Escape with no menu open.
    int escapeResult;
    // The button that cancels (Enter on it, when it has the focus, must cancel).
    std::function<QWidget*(MessageWindow&)> cancelButton;
    // The button that opens the dialog's menu, and the menu (none: null).
    std::function<QWidget*(MessageWindow&)> menuButton;
    std::function<skin::CBtnMenu*(MessageWindow&)> menu;
};

template <class D>
D& As(MessageWindow& w)
{
    return static_cast<D&>(w);
}

QList<DialogCase> Cases()
{
    auto warnCancel = [](MessageWindow& w) -> QWidget* { return As<CWarnDlg>(w).cancelButton(); };
    return {
        {"warning", [](Stores&) { return new CWarnDlg(nullptr, 1); }, {}, ResultOk, ResultCancel,
         [](MessageWindow& w) -> QWidget* { return As<CWarnDlg>(w).closeButton(); }, nullptr, nullptr},
        {"reset confirmation", [](Stores&) { return new CWarnDlg(nullptr, CWarnDlg::kConfirmMessage); }, {}, ResultOk,
         ResultCancel, warnCancel, nullptr, nullptr},
        {"preferences", [](Stores&) { return new CPreference(nullptr, 1); }, {}, ResultOk, ResultCancel,
         [](MessageWindow& w) -> QWidget* { return As<CPreference>(w).cancelButton(); },
         [](MessageWindow& w) -> QWidget* { return As<CPreference>(w).languageButton(); },
         [](MessageWindow& w) { return As<CPreference>(w).menu(); }},
        {"colour picker", [](Stores&) { return new CColorDlg(nullptr, CColorDlg::kDpiStageMode, "Stage 1", 0xFF); }, {},
         ResultOk, ResultCancel, [](MessageWindow& w) -> QWidget* { return As<CColorDlg>(w).cancelButton(); }, nullptr,
         nullptr},
        {"macro selection", [](Stores& s) { return new CSelMacroDlg(nullptr, s.macroList, 1); }, {}, ResultOk,
         ResultCancel, [](MessageWindow& w) -> QWidget* { return As<CSelMacroDlg>(w).button(SelectionDialog::IdCancel); },
         nullptr, nullptr},
        {"pattern selection", [](Stores& s) { return new CSelPressureGunDlg(nullptr, s.patterns, s.patternList); }, {},
         ResultOk, ResultCancel,
         [](MessageWindow& w) -> QWidget* { return As<CSelPressureGunDlg>(w).button(SelectionDialog::IdCancel); },
         [](MessageWindow& w) -> QWidget* { return As<CSelPressureGunDlg>(w).columns()->countButton(); },
         [](MessageWindow& w) { return As<CSelPressureGunDlg>(w).columns()->countMenu(); }},
        {"macro editor", [](Stores& s) { return new macro::CDlgMacroSet(nullptr, s.macros, s.macroList, -1); }, {},
         kStillOpen, kStillOpen,
         [](MessageWindow& w) -> QWidget* { return As<macro::CDlgMacroSet>(w).button(macro::CDlgMacroSet::IdCancel); },
         nullptr, nullptr},
        {"pattern editor",
         [](Stores& s) { return new recoil::CDlgPressureGunSet(nullptr, s.patterns, s.patternList, -1); }, {}, kStillOpen,
         kStillOpen, [](MessageWindow& w) -> QWidget* { return As<recoil::CDlgPressureGunSet>(w).cancelButton(); },
         [](MessageWindow& w) -> QWidget* { return As<recoil::CDlgPressureGunSet>(w).columns()->countButton(); },
         [](MessageWindow& w) { return As<recoil::CDlgPressureGunSet>(w).columns()->countMenu(); }},
    };
}

class DialogKeysTest : public testing::Test {
protected:
    MessageWindow& Open(const DialogCase& c)
    {
        dialog_.reset(c.make(stores_));
        dialog_->show();
        dialog_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get())) << c.name;
        return *dialog_;
    }
    // The key goes where the window system sends it: to the focused control, else the window.
    void Key(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : dialog_.get(), key);
        QCoreApplication::sendPostedEvents();
    }
    bool TabTo(QWidget* target) { return quillet::test::TabTo(target, dialog_.get(), 80); }
    // How the dialog ended: its result, or kStillOpen.
    int Outcome() const { return dialog_->isVisible() ? kStillOpen : dialog_->modalResult(); }
    static QString NameOf(QWidget* w)
    {
        if (!w) return QStringLiteral("(none)");
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
    }

    Stores stores_;
    std::unique_ptr<MessageWindow> dialog_;
};

}  // namespace

TEST_F(DialogKeysTest, TabFollowsTheReadingOrderFromTheDefaultButtonAndWrapsRound)
{
    for (const DialogCase& c : Cases()) {
        MessageWindow& d = Open(c);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr) << c.name << ": the focus starts on a control";
        QList<QWidget*> visited{first};
        QStringList names{NameOf(first)};
        for (int i = 0; i < 80; ++i) {
            Key(Qt::Key_Tab);
            if (QApplication::focusWidget() == first) break;
            visited.append(QApplication::focusWidget());
            names.append(NameOf(QApplication::focusWidget()));
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << c.name << ": Tab comes round; visited " << names.join(" | ").toStdString();
        // Rows from top to bottom, left to right within a row; one round from the start.
        int wraps = 0;
        for (int i = 1; i < visited.size(); ++i) {
            const QPoint a = visited[i - 1]->mapTo(&d, QPoint(0, 0));
            const QPoint b = visited[i]->mapTo(&d, QPoint(0, 0));
            const bool onward = b.y() > a.y() + 10 || (qAbs(b.y() - a.y()) <= 10 && b.x() > a.x());
            if (!onward) ++wraps;
        }
        EXPECT_LE(wraps, 1) << c.name << ": " << names.join(" | ").toStdString();
        if (!c.tabNames.isEmpty()) EXPECT_EQ(names, c.tabNames) << c.name;
        // Shift+Tab goes back.
        if (visited.size() > 1) {
            Key(Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), visited.last()) << c.name;
        }
        dialog_.reset();
    }
}

TEST_F(DialogKeysTest, EnterPressesTheDefaultButtonOrTheFocusedOneAndEscapeCancels)
{
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Enter where the dialog opens (the default button, else the first control).
        Open(c);
        Key(Qt::Key_Return);
        EXPECT_EQ(Outcome(), c.enterResult) << "Enter on opening";
        // Enter on the focused cancel button is its click, whatever the default.
        MessageWindow& d = Open(c);
        ASSERT_TRUE(TabTo(c.cancelButton(d)));
        Key(Qt::Key_Enter);
        EXPECT_EQ(Outcome(), ResultCancel) << "Enter on the focused cancel button";
        Open(c);
        Key(Qt::Key_Escape);
        EXPECT_EQ(Outcome(), c.escapeResult) << "Escape";
        dialog_.reset();
    }
}

TEST_F(DialogKeysTest, EscapeClosesTheOpenMenuFirstAndTheMenuTakesTheArrowsAndEnter)
{
    for (const DialogCase& c : Cases()) {
        if (!c.menu) continue;
        SCOPED_TRACE(c.name);
        MessageWindow& d = Open(c);
        ASSERT_TRUE(TabTo(c.menuButton(d)));
        Key(Qt::Key_Space);
        ASSERT_NE(c.menu(d), nullptr) << "Space on the button opens its menu";
        Key(Qt::Key_Down);
        EXPECT_EQ(c.menu(d)->keyEntry(), 0);
        Key(Qt::Key_Escape);
        EXPECT_EQ(c.menu(d), nullptr) << "Escape closes the menu";
        EXPECT_EQ(Outcome(), kStillOpen) << "and only the menu";
        EXPECT_EQ(QApplication::focusWidget(), c.menuButton(d)) << "the focus stays on its button";
        Key(Qt::Key_Escape);
        EXPECT_EQ(Outcome(), c.escapeResult) << "a second Escape is the dialog's";
        dialog_.reset();
    }
}

TEST_F(DialogKeysTest, TheLanguageMenuPicksWithArrowsAndEnter)
{
    CPreference prefs(nullptr, 1);
    prefs.show();
    prefs.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prefs));
    dialog_.reset();
    auto key = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::sendPostedEvents();
    };
    for (int i = 0; i < 20 && QApplication::focusWidget() != prefs.languageButton(); ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), prefs.languageButton());
    key(Qt::Key_Return);
    ASSERT_NE(prefs.menu(), nullptr) << "Enter on the focused language button opens the menu";
    key(Qt::Key_Up);   // from nowhere: the last entry
    key(Qt::Key_Up);
    EXPECT_EQ(prefs.menu()->keyEntry(), 0);
    key(Qt::Key_Return);
    EXPECT_EQ(prefs.menu(), nullptr);
    EXPECT_EQ(prefs.languageIndex(), 0) << "Enter picked the first language";
    EXPECT_TRUE(prefs.isVisible()) << "the pick did not end the dialog";
    // Back to the language the other tests expect.
    prefs.pickLanguage(CPreference::kFirstLanguageId + 1);
}

TEST_F(DialogKeysTest, WhileRecordingNoKeyMovesTheFocusOrPressesAButton)
{
    macro::CDlgMacroSet dlg(nullptr, stores_.macros, stores_.macroList, -1);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Through the window, as the hook sees the keyboard.
    auto key = [&](Qt::Key k) { QTest::keyClick(dlg.windowHandle(), k); };
    QWidget* record = dlg.button(macro::CDlgMacroSet::IdRecord);
    for (int i = 0; i < 40 && QApplication::focusWidget() != record; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), record);
    key(Qt::Key_Space);
    ASSERT_TRUE(dlg.recorder().recording()) << "Space on the record button starts recording";
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_A}) {
        key(k);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(dlg.recorder().recording()) << k;
        EXPECT_EQ(QApplication::focusWidget(), record) << k;
        EXPECT_TRUE(dlg.isVisible()) << k;
    }
    // What was recorded: keys, and no lone release of the Space that started the recording.
    const int count = dlg.recorder().count();
    ASSERT_GT(count, 0);
    EXPECT_EQ(dlg.recorder().events()[0].value & 1, 1) << "the first event is a press";
    dlg.toggleRecording();
}

TEST_F(DialogKeysTest, ThePaletteTakesTheArrowsAndEnterKeepsThePickedColour)
{
    CColorDlg dlg(nullptr, CColorDlg::kDpiStageMode, "Stage 1", 0x000000);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QWidget* palette = dlg.paletteButton();
    ASSERT_FALSE(dlg.paletteRect().isEmpty());
    for (int i = 0; i < 20 && QApplication::focusWidget() != palette; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), palette);
    const QPoint start = dlg.paletteMark();
    std::set<uint32_t> colours;
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        QTest::keyClick(palette, k);
        colours.insert(dlg.colour());
        EXPECT_TRUE(dlg.paletteRect().contains(dlg.paletteMark()));
    }
    EXPECT_NE(dlg.paletteMark(), start);
    EXPECT_GE(colours.size(), 2u) << "the arrows pick the colours under the mark";
    for (int i = 0; i < 60; ++i) QTest::keyClick(palette, Qt::Key_Left);
    EXPECT_TRUE(dlg.paletteRect().contains(dlg.paletteMark())) << "the mark stays on the palette";
    const uint32_t picked = dlg.colour();
    QTest::keyClick(palette, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.modalResult(), ResultOk) << "Enter on the palette takes its colour";
    EXPECT_EQ(dlg.colour(), picked);
}
