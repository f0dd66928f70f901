#pragma once
// What accessibility tools see of a skinned menu: a popup menu whose rows are its menu items.
// The menu never takes the focus; its highlighted row is reported as the focus instead, and
// when the menu closes the focus is reported back on the control that has it.

#include "skin/controls/AccessibleShownWidget.h"

namespace quillet::skin {

class CBtnMenu;

class AccessibleSkinMenu : public AccessibleShownWidget {
public:
    explicit AccessibleSkinMenu(CBtnMenu* menu);

    QAccessible::State state() const override;

    // Makes the skinned menus known to Qt's accessibility (once per process).
    static void Register();
    // Reports a widget as the focus (a menu row, or the focused control after a menu closed).
    static void ReportFocus(QWidget* widget);
};

}  // namespace quillet::skin
