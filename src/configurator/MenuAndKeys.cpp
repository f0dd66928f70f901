#include "configurator/MenuAndKeys.h"

#include <QApplication>
#include <QKeyEvent>

#include "configurator/ConfigMainDialog.h"
#include "configurator/WindowArea.h"
#include "configurator/MacroPanel.h"
#include "configurator/ProfileBar.h"
#include "macro/windows/CListBoxMacroName.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/MenuKeys.h"

namespace quillet::configurator {

MenuAndKeys::MenuAndKeys(ConfigMainDialog& dialog) : dialog_(dialog) {}

skin::CBtnMenu* MenuAndKeys::createMenu()
{
    closeMenu();
    menu_ = new skin::CBtnMenu(&dialog_);
    return menu_;
}

bool MenuAndKeys::closeMenu()
{
    if (!menu_) return false;
    delete menu_;
    menu_ = nullptr;
    return true;
}

skin::CBtnMenu* MenuAndKeys::keyMenu() const
{
    if (menu_) return menu_;
    for (MacroPanel::Kind kind : {MacroPanel::Kind::Macros, MacroPanel::Kind::Patterns})
        if (skin::CBtnMenu* rowMenu = dialog_.macroPanel().list(kind)->commandMenu()) return rowMenu;
    return nullptr;
}

void MenuAndKeys::closeKeyMenu()
{
    if (closeMenu()) return;
    for (MacroPanel::Kind kind : {MacroPanel::Kind::Macros, MacroPanel::Kind::Patterns})
        dialog_.macroPanel().list(kind)->closeCommandMenu();
}

bool MenuAndKeys::menuKey(QKeyEvent* key)
{
    // Escape closes the open menu (or its open sub-menu), never the window; Tab leaves it behind.
    switch (skin::HandMenuKey(*keyMenu(), *key)) {
    case skin::MenuKeyAction::Taken: return true;
    case skin::MenuKeyAction::Close: closeKeyMenu(); return true;
    case skin::MenuKeyAction::CloseAndPass: closeKeyMenu(); return false;
    case skin::MenuKeyAction::Pass: return false;
    }
    return true;
}

bool MenuAndKeys::keyEvent(QObject* watched, QEvent* e)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &dialog_) return false;
    // Seen once, at the widget it is delivered to (a key a control ignores travels on to its
    // parents through this filter again).
    QWidget* focus = QApplication::focusWidget();
    if (widget != (focus && focus->window() == &dialog_ ? focus : &dialog_)) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            for (WindowArea* area : dialog_.areas()) area->keyReleased();
        // The open menu had the press: nothing under it sees the release (a list moves on it).
        return keyMenu() != nullptr;
    }
    if (keyMenu() && menuKey(key)) return true;
    switch (key->key()) {
    case Qt::Key_Escape:
        if (dialog_.renaming()) dialog_.profileBar().EndRename(false);
        else dialog_.OnCancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (dialog_.renaming()) {
            dialog_.commitRename();
            return true;
        }
        // A focused control takes Enter as its click; else Enter never closes the window.
        return widget == &dialog_;
    case Qt::Key_F1:
        dialog_.OnHelp();
        return true;
    case Qt::Key_F2:
        // Renames the focused profile name, as a double click on it does.
        return !dialog_.renaming() && dialog_.profileBar().renameFocused();
    default: return false;
    }
}

}  // namespace quillet::configurator
