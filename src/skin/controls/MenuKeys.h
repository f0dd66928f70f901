#pragma once
// The keys of an open skinned menu. A menu never takes the focus: the window that opened it
// hands it the keys while it is open, and asks this one rule what to do with each.

class QKeyEvent;

namespace quillet::skin {

class CBtnMenu;

enum class MenuKeyAction {
    Taken,          // the menu used the key (or nothing under the menu may)
    Close,          // the window closes the menu; the key is used up
    CloseAndPass,   // the window closes the menu and handles the key itself (Tab moves on)
    Pass,           // the window handles the key; the menu stays (F1)
};

// Escape closes the innermost open menu: an open sub-menu first (Taken), then the menu itself
// (Close). Arrows, Home/End, Enter and Space go to the menu.
MenuKeyAction HandMenuKey(CBtnMenu& menu, const QKeyEvent& key);

}  // namespace quillet::skin
