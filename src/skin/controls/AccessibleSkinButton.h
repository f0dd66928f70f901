#pragma once
// What accessibility tools see of a skinned button, named by its label or tip, that can be
// pressed: a push button (checkable in toggle mode), or what its spoken role says (a check
// box for a switch, a radio button for a choice, a page tab, a menu item).

#include "skin/controls/AccessibleShownWidget.h"

namespace quillet::skin {

class CBitmapBtn;

class AccessibleSkinButton : public AccessibleShownWidget {
public:
    explicit AccessibleSkinButton(CBitmapBtn* button);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes the skinned buttons known to Qt's accessibility (once per process).
    static void Register();

private:
    CBitmapBtn* button() const;
};

}  // namespace quillet::skin
