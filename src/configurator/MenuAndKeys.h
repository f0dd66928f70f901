#pragma once
// The window's one drop-down menu, and where a key goes: an open menu (the window's or a list
// row's) first, then the frame's own keys (Escape, Enter, F1, F2).

#include <QPointer>

class QEvent;
class QKeyEvent;
class QObject;

namespace quillet::skin {
class CBtnMenu;
}

namespace quillet::configurator {

class ConfigMainDialog;

class MenuAndKeys {
public:
    explicit MenuAndKeys(ConfigMainDialog& dialog);

    // Closes the open menu, if any, and returns a new one owned by the window.
    skin::CBtnMenu* createMenu();
    // Closes and destroys the open menu; true when there was one.
    bool closeMenu();
    skin::CBtnMenu* openMenu() const { return menu_; }
    // True while a command is handled that only closed an open menu first.
    bool commandClosedMenu() const { return commandClosedMenu_; }
    void setCommandClosedMenu(bool closed) { commandClosedMenu_ = closed; }

    // A key press or release seen by the window's event filter; true when it was taken.
    bool keyEvent(QObject* watched, QEvent* e);

private:
    // The open menu that takes the keys: the window's drop-down or a list row's menu.
    skin::CBtnMenu* keyMenu() const;
    void closeKeyMenu();
    // A key pressed while such a menu is open; true when the menu took it.
    bool menuKey(QKeyEvent* key);

    ConfigMainDialog& dialog_;
    QPointer<skin::CBtnMenu> menu_;
    bool commandClosedMenu_ = false;
};

}  // namespace quillet::configurator
