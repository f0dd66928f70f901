// The main window with the keyboard alone: real key events delivered through the real window.
#include "DialogFixture.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "configurator/ButtonsPage.h"
#include "configurator/ControlIds.h"
#include "configurator/LightingPage.h"
#include "configurator/MacroPanel.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/PointerSettings.h"
#include "configurator/ProfileBar.h"
#include "configurator/ReadingOrder.h"
#include "configurator/SensitivityPage.h"
#include "dialogs/CColorDlg.h"
#include "macro/windows/CListBoxMacroName.h"
#include "platform/window/messages/Messages.h"
#include "profile/ProfileStore.h"
#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/ColourPick.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {

class KeyboardTest : public DialogFixture {
protected:
    // Tab until `target` has the focus; false when it is never reached.
    bool TabTo(QWidget* target) { return quillet::test::TabTo(target, dialog_.get()); }
    QWidget* Frame(MainWindowLayout::Key key) { return dialog_->frameLayout().button(key); }
    // Runs the window modally while `during` runs from its event loop; returns the result.
    int RunModal(const std::function<void()>& during) { return quillet::test::RunModal(*dialog_, during); }
    static QString Text(int id) { return skin::ToQString(skin::FunctionText(uint32_t(id))); }
};

}  // namespace

TEST_F(KeyboardTest, TabVisitsTheShownControlsInReadingOrderAndShiftTabGoesBack)
{
    ConfigMainDialog& d = OpenActive();
    QList<QWidget*> expected;
    for (QWidget* w : ReadingOrder(d))
        if (w->isVisible() && w->isEnabled()) expected.append(w);
    ASSERT_GE(expected.size(), 6 + 6 + 3 + 3 + 7 + 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], d.profileBar().pictureButton(i)) << "picture " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[6 + i], d.profileBar().nameButton(i)) << "name " << i;
    EXPECT_EQ(expected[12], Frame(MainWindowLayout::Preferences));
    EXPECT_EQ(expected[15], Frame(MainWindowLayout::PageButtons));
    EXPECT_EQ(expected[17], Frame(MainWindowLayout::PageLighting));
    EXPECT_TRUE(expected.indexOf(d.buttonsPage().functionButton(0)) < expected.indexOf(d.buttonsPage().functionButton(1)));
    EXPECT_TRUE(expected.indexOf(d.buttonsPage().functionButton(6)) < expected.indexOf(Frame(MainWindowLayout::ImportProfile)))
        << "the page before the list panel";
    EXPECT_EQ(expected.mid(expected.size() - 3),
              (QList<QWidget*>{Frame(MainWindowLayout::Ok), Frame(MainWindowLayout::Apply), Frame(MainWindowLayout::Cancel)}));

    // The focus starts at the top; real Tab presses visit the rest, Shift+Tab goes back.
    QList<QWidget*> visited;
    for (int i = 0; i < expected.size(); ++i) {
        visited.append(QApplication::focusWidget());
        Key(Qt::Key_Tab);
    }
    auto describe = [](const QList<QWidget*>& list) {
        std::string out;
        for (QWidget* w : list) {
            const auto* m = qobject_cast<window::MessageWindow*>(w);
            out += std::string(w ? w->metaObject()->className() : "null") + "#" + std::to_string(m ? m->controlId() : 0) + " ";
        }
        return out;
    };
    EXPECT_EQ(visited, expected) << describe(visited) << "\n" << describe(expected);
    EXPECT_EQ(QApplication::focusWidget(), expected.first()) << "Tab wraps round";
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), expected.last());
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), expected[expected.size() - 2]);

    // Another page: its own controls, and none of the buttons page.
    ASSERT_TRUE(TabTo(Frame(MainWindowLayout::PageSensitivity)));
    Key(Qt::Key_Space);
    EXPECT_EQ(d.page(), ids::kSensitivityPage);
    EXPECT_TRUE(TabTo(d.sensitivityPage().stageSlider()));
    EXPECT_FALSE(TabTo(d.buttonsPage().functionButton(0)));
}

TEST_F(KeyboardTest, TheFocusedControlDrawsTheFocusMarkInTheAccentColour)
{
    ConfigMainDialog& d = OpenActive();
    QWidget* apply = Frame(MainWindowLayout::Apply);
    const QImage before = apply->grab().toImage();
    ASSERT_TRUE(TabTo(apply));
    const QImage focused = apply->grab().toImage();
    EXPECT_NE(focused, before);
    EXPECT_EQ(focused.pixelColor(0, focused.height() / 2), QColor(255, 103, 97));
    EXPECT_EQ(focused.pixelColor(focused.width() / 2, focused.height() - 1), QColor(255, 103, 97));
    Key(Qt::Key_Tab);
    EXPECT_EQ(apply->grab().toImage(), before) << "the mark goes with the focus";

    ASSERT_TRUE(TabTo(Frame(MainWindowLayout::PageSensitivity)));
    Key(Qt::Key_Return);
    ASSERT_EQ(d.page(), ids::kSensitivityPage);
    QWidget* slider = d.sensitivityPage().stageSlider();
    ASSERT_TRUE(TabTo(slider));
    const QImage mark = slider->grab().toImage();
    EXPECT_EQ(mark.pixelColor(0, mark.height() / 2), QColor(255, 103, 97));
}

TEST_F(KeyboardTest, AKeyboardOnlyUserPicksAProfileSetsAButtonAndTheDpiStageAndApplies)
{
    AnswerWarnings(true);
    ConfigMainDialog& d = OpenActive();
    const int stageBefore = d.stores().store().profiles[2].dpiCurrent;

    // Profile 3 by its picture.
    ASSERT_TRUE(TabTo(d.profileBar().pictureButton(2)));
    Key(Qt::Key_Space);
    EXPECT_EQ(d.currentSlot(), 2);

    // Button 2's function: Enter opens the menu, arrows move in it, Enter picks.
    ASSERT_TRUE(TabTo(d.buttonsPage().functionButton(1)));
    Key(Qt::Key_Return);
    ASSERT_NE(d.openMenu(), nullptr);
    Key(Qt::Key_Down);
    EXPECT_EQ(d.openMenu()->keyEntry(), 0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    EXPECT_EQ(d.openMenu()->keyEntry(), 2);
    EXPECT_TRUE(d.openMenu()->row(2)->hovered()) << "the row the keys are on is highlighted";
    Key(Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(d.openMenu(), nullptr);
    EXPECT_EQ(d.currentProfile().buttons[1].function, 0xA2);
    EXPECT_EQ(d.buttonsPage().functionButton(1)->label(), Text(0xA2));
    EXPECT_EQ(QApplication::focusWidget(), d.buttonsPage().functionButton(1)) << "the focus stays on the button";

    // The sensitivity page and its DPI stage slider.
    ASSERT_TRUE(TabTo(Frame(MainWindowLayout::PageSensitivity)));
    Key(Qt::Key_Return);
    ASSERT_EQ(d.page(), ids::kSensitivityPage);
    ASSERT_TRUE(TabTo(d.sensitivityPage().stageSlider()));
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(d.currentProfile().dpiCurrent, 2);
    EXPECT_EQ(d.sensitivityPage().stageSlider()->position(), 2);

    // Apply writes it all.
    ASSERT_TRUE(TabTo(Frame(MainWindowLayout::Apply)));
    Key(Qt::Key_Return);
    StoreImage saved;
    ASSERT_TRUE(LoadStore(settings(), saved));
    EXPECT_EQ(saved.global.active, 2);
    EXPECT_EQ(saved.profiles[2].buttons[1].function, 0xA2);
    EXPECT_EQ(saved.profiles[2].dpiCurrent, 2);
    EXPECT_NE(stageBefore, -1);
    EXPECT_TRUE(d.isVisible()) << "Apply keeps the window open";
}

TEST_F(KeyboardTest, SliderKeysMoveByOneByALargerStepAndToTheEnds)
{
    ConfigMainDialog& d = OpenActive();
    ASSERT_TRUE(TabTo(Frame(MainWindowLayout::PageSensitivity)));
    Key(Qt::Key_Space);
    skin::CPngHSliderBar* slider = d.sensitivityPage().pointer().pointerSlider();
    ASSERT_TRUE(TabTo(slider));
    const int lo = slider->minimum(), hi = slider->maximum();
    ASSERT_GT(hi - lo, 5);
    const struct {
        Qt::Key key;
        int expected;
    } cases[] = {
        {Qt::Key_Home, lo},
        {Qt::Key_Right, lo + 1},
        {Qt::Key_Up, lo + 2},
        {Qt::Key_Left, lo + 1},
        {Qt::Key_Down, lo},
        {Qt::Key_Down, lo},   // held at the end
        {Qt::Key_PageUp, lo + slider->pageStep()},
        {Qt::Key_End, hi},
        {Qt::Key_PageUp, hi},
        {Qt::Key_PageDown, hi - slider->pageStep()},
    };
    for (const auto& c : cases) {
        Key(c.key);
        EXPECT_EQ(slider->position(), c.expected) << "after key " << c.key;
    }
    EXPECT_GT(slider->pageStep(), 1);
}

TEST_F(KeyboardTest, MenusTakeTheArrowsAndEnterOpensAndPicksInASubMenu)
{
    AnswerWarnings(true);
    ConfigMainDialog& d = OpenActive();
    ASSERT_TRUE(TabTo(d.buttonsPage().functionButton(4)));
    Key(Qt::Key_Space);
    skin::CBtnMenu* menu = d.openMenu();
    ASSERT_NE(menu, nullptr);
    int last = int(menu->entries().size()) - 1;
    while (!menu->entries()[std::size_t(last)].enabled) --last;
    Key(Qt::Key_Up);
    EXPECT_EQ(menu->keyEntry(), last) << "Up from nowhere wraps to the last entry one can pick";
    Key(Qt::Key_Home);
    EXPECT_EQ(menu->keyEntry(), 0);
    // The system entry has a sub-menu: Right opens it and takes the keys there.
    int system = -1;
    for (int i = 0; i < int(menu->entries().size()); ++i)
        if (menu->entries()[std::size_t(i)].id == 0xA9) system = i;
    ASSERT_GE(system, 0);
    while (menu->keyEntry() != system) Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    ASSERT_NE(menu->openSubMenu(), nullptr);
    EXPECT_EQ(menu->openSubMenu()->keyEntry(), 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(menu->openSubMenu(), nullptr) << "Left closes the sub-menu only";
    EXPECT_EQ(d.openMenu(), menu);
    Key(Qt::Key_Return);
    ASSERT_NE(menu->openSubMenu(), nullptr) << "Enter on an entry with a sub-menu opens it";
    Key(Qt::Key_Escape);
    EXPECT_EQ(menu->openSubMenu(), nullptr);
    ASSERT_EQ(d.openMenu(), menu) << "Escape closes the sub-menu only";
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    const quint32 picked = menu->openSubMenu()->entries()[1].id;
    Key(Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(d.openMenu(), nullptr);
    EXPECT_EQ(d.currentProfile().buttons[4].function, picked) << "the sub-menu's second entry";
}

// Escape with a drop-down open closes that menu only; the window and its unapplied edits stay.
TEST_F(KeyboardTest, EscapeClosesTheOpenMenuOnlyThenCancelsTheWindow)
{
    const struct {
        const char* menu;
        int page;
    } menus[] = {{"function", ids::kButtonsPage}, {"DPI value", ids::kSensitivityPage}, {"effect", ids::kLightingPage}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu);
        ConfigMainDialog& d = OpenActive();
        const std::string before = ReadFile(settings());
        d.currentProfile().dpiCurrent = 4;   // an edit not applied
        d.ShowCurrentProfile();
        d.SwitchPage(m.page);
        bool stayedOpen = false, menuClosed = false, editKept = false;
        const int result = RunModal([&] {
            if (m.page == ids::kButtonsPage) Click(ids::kFunction + 1);
            else if (m.page == ids::kSensitivityPage) {
                d.sensitivityPage().stageSlider()->setFocus(Qt::TabFocusReason);
                Key(Qt::Key_Return);
            } else {
                Click(LightingPage::IdEffect);
            }
            if (!d.openMenu()) {
                ADD_FAILURE() << "no menu";
                d.endModal(window::ResultOk);
                return;
            }
            Key(Qt::Key_Down);
            Key(Qt::Key_Escape);
            menuClosed = d.openMenu() == nullptr;
            stayedOpen = d.isVisible() && d.inModalRun();
            editKept = d.currentProfile().dpiCurrent == 4;
            Key(Qt::Key_Escape);
        });
        EXPECT_TRUE(menuClosed);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(editKept);
        EXPECT_EQ(result, window::ResultCancel) << "with nothing open Escape cancels";
        EXPECT_EQ(ReadFile(settings()), before);
        dialog_.reset();
    }
}

TEST_F(KeyboardTest, F2RenamesTheFocusedProfileNameEnterKeepsItEscapeCancels)
{
    ConfigMainDialog& d = OpenActive();
    skin::CPngListBtn* name = d.profileBar().nameButton(1);
    ASSERT_TRUE(TabTo(name));
    const QString before = name->label();
    Key(Qt::Key_F2);
    EXPECT_EQ(d.currentSlot(), 1) << "F2 picks the profile whose name has the focus";
    ASSERT_TRUE(d.profileBar().renaming());
    QLineEdit* edit = d.profileBar().renameEdit();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), before);
    QTest::keyClicks(edit, "Sniper");
    Key(Qt::Key_Return);
    EXPECT_FALSE(d.profileBar().renaming());
    EXPECT_EQ(name->label(), "Sniper");
    EXPECT_EQ(QApplication::focusWidget(), name) << "the focus goes back to the name";

    Key(Qt::Key_F2);
    ASSERT_TRUE(d.profileBar().renaming());
    QTest::keyClicks(d.profileBar().renameEdit(), "Quiet");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(d.profileBar().renaming());
    EXPECT_EQ(name->label(), "Sniper") << "Escape keeps the old name";
    EXPECT_TRUE(d.isVisible()) << "and only ends the rename";
    EXPECT_EQ(QApplication::focusWidget(), name);

    // F2 elsewhere renames nothing.
    ASSERT_TRUE(TabTo(d.profileBar().pictureButton(0)));
    Key(Qt::Key_F2);
    EXPECT_FALSE(d.profileBar().renaming());
}

TEST_F(KeyboardTest, TheDpiColourSwatchesAreReachedByTabAndOpenThePicker)
{
    ConfigMainDialog& d = OpenActive();
    ASSERT_TRUE(TabTo(Frame(MainWindowLayout::PageSensitivity)));
    Key(Qt::Key_Space);
    skin::CPngListBtn* swatch = d.sensitivityPage().swatchButton(0);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->geometry(), d.sensitivityPage().swatch(0));
    ASSERT_TRUE(TabTo(swatch));
    EXPECT_GT(ReadingOrder(d).indexOf(swatch), ReadingOrder(d).indexOf(Frame(MainWindowLayout::PageLighting))) << "a page control";
    const QImage marked = swatch->grab().toImage();
    EXPECT_EQ(marked.pixelColor(0, marked.height() / 2), QColor(255, 103, 97)) << "the focus mark";
    EXPECT_EQ(marked.pixelColor(marked.rect().center()), skin::FromStoredColour(uint32_t(d.currentProfile().dpiColor[0])))
        << "the button over the bar shows the bar's colour";
    QString shownCaption;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* picker = qobject_cast<dialogs::CColorDlg*>(w); picker && picker->isVisible()) {
                shownCaption = picker->caption();
                picker->endModal(window::ResultCancel);
            }
    });
    Key(Qt::Key_Return);
    EXPECT_TRUE(shownCaption.contains("DPI")) << "Enter on the swatch opens the colour picker of its stage";
    // A stage without resolution has no colour to pick: its swatch is not a Tab stop.
    d.currentProfile().dpiValue[6] = 0;
    d.ShowCurrentProfile();
    EXPECT_FALSE(d.sensitivityPage().swatchButton(6)->isVisible());
}

TEST_F(KeyboardTest, TheNameListOpensTheSelectedRowsMenuAndTheMenuTakesTheKeys)
{
    ConfigMainDialog& d = OpenActive();
    d.macroPanel().showList(MacroPanel::Kind::Patterns);
    macro::CListBoxMacroName* list = d.macroPanel().list(MacroPanel::Kind::Patterns);
    ASSERT_GT(list->rowCount(), 1);
    ASSERT_TRUE(TabTo(list));
    const QImage marked = list->grab().toImage();
    EXPECT_EQ(marked.pixelColor(0, marked.height() / 2), QColor(255, 103, 97)) << "the list draws the focus mark";
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(list->selectedRow(), 1);
    Key(Qt::Key_Return);
    skin::CBtnMenu* menu = list->commandMenu();
    ASSERT_NE(menu, nullptr) << "Enter opens the selected row's menu";
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(menu->keyEntry(), 1);
    EXPECT_EQ(list->selectedRow(), 1) << "the arrows move in the menu, not the list";
    Key(Qt::Key_Escape);
    EXPECT_EQ(list->commandMenu(), nullptr);
    EXPECT_TRUE(d.isVisible()) << "Escape closes only the menu";
    EXPECT_EQ(QApplication::focusWidget(), list);
}
