// What a keyboard-only user can do in the main window, and what every user reads in it: real
// key events through the real window on the offscreen platform.
#include "DialogFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include "configurator/ControlIds.h"
#include "configurator/LightingColours.h"
#include "configurator/LightingPage.h"
#include "configurator/MainWindowLayout.h"
#include "configurator/PointerSettings.h"
#include "configurator/ReadingOrder.h"
#include "configurator/SensitivityPage.h"
#include "configurator/StatusArea.h"
#include "profile/ProfileStore.h"
#include "skin/controls/CBitmapBtn.h"
#include "skin/controls/CClrEdit.h"
#include "skin/controls/CStatusLine.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "support/Keyboard.h"

using namespace quillet;
using namespace quillet::configurator;

namespace {

class KeyboardOnlyTest : public DialogFixture {
protected:
    bool TabTo(QWidget* target) { return test::TabTo(target, dialog_.get()); }
    QString FocusName() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->accessibleName() : QStringLiteral("(none)");
    }
};

}  // namespace

TEST_F(KeyboardOnlyTest, SpaceOnASwitchLeavesTheFocusOnTheSwitchAndTabGoesOn)
{
    ConfigMainDialog& d = OpenActive();
    struct Case {
        int page;
        int on, off;
        int ProfileSettings::*field;
    };
    const auto button = [&d](int page, int id) {
        return page == ids::kLightingPage ? d.lightingPage().button(id) : d.sensitivityPage().pointer().button(id);
    };
    for (const Case c :
         {Case{ids::kSensitivityPage, PointerSettings::IdPrecisionOn, PointerSettings::IdPrecisionOff,
               &ProfileSettings::mouseEnhance},
          Case{ids::kSensitivityPage, PointerSettings::IdPagesOn, PointerSettings::IdPagesOff, &ProfileSettings::scrollPage},
          Case{ids::kLightingPage, LightingPage::IdCycleOn, LightingPage::IdCycleOff, &ProfileSettings::cycleEnabled}}) {
        d.SwitchPage(c.page);
        const bool wasOn = d.currentProfile().*c.field == 1;
        skin::CPngListBtn* shown = button(c.page, wasOn ? c.off : c.on);
        ASSERT_TRUE(TabTo(shown));
        const QString name = FocusName();
        Key(Qt::Key_Space);
        EXPECT_EQ(d.currentProfile().*c.field == 1, !wasOn) << name.toStdString();
        // The very same button keeps the focus (a screen reader hears only the new state),
        // shown as the other one of the pair.
        skin::CPngListBtn* other = button(c.page, wasOn ? c.on : c.off);
        EXPECT_EQ(QApplication::focusWidget(), shown) << "the focus stays on " << name.toStdString();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->shownAs(), other);
        EXPECT_EQ(FocusName(), name);
        EXPECT_EQ(shown->switchOn(), !wasOn);
        Key(Qt::Key_Space);
        EXPECT_EQ(d.currentProfile().*c.field == 1, wasOn) << "the second press acts as the other button";
        EXPECT_EQ(QApplication::focusWidget(), shown);
        EXPECT_EQ(shown->shownAs(), nullptr);
        // Tab goes on from the switch, not from the window's first control.
        Key(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), d.control(ids::kProfilePicture)) << "after " << name.toStdString();
    }
}

TEST_F(KeyboardOnlyTest, TypingIntoAFocusedRgbFieldReplacesItsValue)
{
    ConfigMainDialog& d = OpenActive();
    d.SwitchPage(ids::kLightingPage);
    LightingColours& colours = d.lightingPage().colours();
    for (int i = 0; i < 3; ++i) {
        skin::CClrEdit* edit = colours.edit(i);
        if (!edit->isVisible()) GTEST_SKIP() << "the profile's effect hides the RGB fields";
        ASSERT_TRUE(TabTo(edit));
        // The value is selected when the focus comes; a refresh of the page meanwhile (the
        // agent's read-back, a settled earlier field) keeps it selected.
        EXPECT_EQ(edit->selectedText(), edit->text());
        colours.refresh(true);
        QTest::keyClicks(edit, "128");
        EXPECT_EQ(edit->text(), QStringLiteral("128")) << "field " << i;
    }
}

TEST_F(KeyboardOnlyTest, LightingIsReadOneColumnThenTheOther)
{
    ConfigMainDialog& d = OpenActive();
    d.SwitchPage(ids::kLightingPage);
    constexpr int centre = ConfigMainDialog::kPageArea.center().x();
    bool right = false;
    QStringList order;
    for (QWidget* w : ReadingOrder(d)) {
        if (!w->isVisible() || !ConfigMainDialog::kPageArea.contains(w->geometry().center())) continue;
        order << w->accessibleName();
        const bool inRight = w->geometry().left() >= centre;
        EXPECT_FALSE(right && !inRight) << "back to the left column at " << w->accessibleName().toStdString() << " in "
                                        << order.join(", ").toStdString();
        right = right || inRight;
    }
    EXPECT_TRUE(right) << order.join(", ").toStdString();
}

TEST_F(KeyboardOnlyTest, PageTabsAreOneListThatTellsEachTabsPlaceAndTheArrowsSwitchThePage)
{
    ConfigMainDialog& d = OpenActive();
    QWidget* buttons = d.frameLayout().button(MainWindowLayout::PageButtons);
    QWidget* sensitivity = d.frameLayout().button(MainWindowLayout::PageSensitivity);
    QWidget* lighting = d.frameLayout().button(MainWindowLayout::PageLighting);
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(sensitivity);
    QAccessibleInterface* list = tab->parent();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->indexOfChild(tab), 1) << "the second of three";
    EXPECT_EQ(list->child(0)->object(), buttons);
    EXPECT_EQ(list->child(2)->object(), lighting);
    // The window shows the list where the tabs were, and the tabs only in it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&d);
    EXPECT_EQ(list->parent(), window);
    EXPECT_GE(window->indexOfChild(list), 0);
    EXPECT_EQ(window->child(window->indexOfChild(list)), list);
    for (int i = 0; i < window->childCount(); ++i)
        EXPECT_NE(window->child(i)->role(), QAccessible::PageTab) << "a tab outside its list";
    // The profile pictures, a choice of six, are a group of their own in the same way.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(d.control(ids::kProfilePicture + 1));
    ASSERT_EQ(picture->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(picture->parent()->childCount(), 6);
    EXPECT_EQ(picture->parent()->indexOfChild(picture), 1);

    ASSERT_TRUE(TabTo(sensitivity));
    Key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), lighting);
    EXPECT_EQ(d.page(), ids::kLightingPage);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(lighting)->state().selected);
    Key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), buttons) << "the last tab goes round to the first";
    EXPECT_EQ(d.page(), ids::kButtonsPage);
    Key(Qt::Key_Left);
    EXPECT_EQ(d.page(), ids::kLightingPage);
}

TEST(EditFieldTest, ScreenReadersGetTheWholeTextAsOneRunAndItsSelection)
{
    // Qt's own interface gives each character a run of length zero, and Orca then drops the
    // text's last character ("Macro " for "Macro 1").
    skin::CClrEdit edit;
    edit.setText(QStringLiteral("Macro 1"));
    edit.setSelection(0, 5);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = a->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(a->editableTextInterface(), nullptr);
    for (int offset : {0, 3, 6}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 7) << offset;
    }
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Macro 1"));
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    int lineStart = -1, lineEnd = -1;
    EXPECT_EQ(text->textAtOffset(6, QAccessible::LineBoundary, &lineStart, &lineEnd), QStringLiteral("Macro 1"));
    a->editableTextInterface()->replaceText(6, 7, QStringLiteral("2"));
    EXPECT_EQ(edit.text(), QStringLiteral("Macro 2"));
}

TEST(SpokenButtonTest, ATipThatRepeatsTheNameIsNotSaidAgainAsTheDescription)
{
    skin::CBitmapBtn button;
    button.setLabel(QStringLiteral("Record delays"));
    button.setToolTip(QStringLiteral("Record delays"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Record delays"));
    EXPECT_EQ(a->text(QAccessible::Description), QString());
    button.setToolTip(QStringLiteral("Delays as recorded"));
    EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Delays as recorded"));
}

TEST_F(KeyboardOnlyTest, EveryStatusTextShowsWholeInBothLanguages)
{
    for (int language : {1, 0}) {
        StoreImage image;
        LoadStore(settings(), image);
        image.global.language = language;
        ASSERT_TRUE(SaveStore(settings(), image));
        ConfigMainDialog& d = Open();
        // The status area is laid out right after the window shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.statusArea().line() != nullptr; }, 5000));
        skin::CStatusLine* line = d.statusArea().line();
        for (int key = 1; key <= int(StatusMessage::SavedNoAnswer); ++key) {
            const QString text = skin::ToQString(skin::ReadSkinValue("STATUS_TEXT", std::to_string(key)));
            EXPECT_TRUE(line->fits(text)) << "language " << language << ": " << text.toStdString();
        }
        dialog_.reset();
    }
}

TEST_F(KeyboardOnlyTest, TheRenameFieldIsNamedAfterTheProfileItRenames)
{
    ConfigMainDialog& d = OpenActive();
    QWidget* name = d.control(ids::kProfileName + d.currentSlot());
    ASSERT_TRUE(TabTo(name));
    Key(Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->accessibleName(), static_cast<skin::CPngListBtn*>(name)->spokenName());
    EXPECT_FALSE(edit->accessibleName().isEmpty());
    Key(Qt::Key_Escape);
}
