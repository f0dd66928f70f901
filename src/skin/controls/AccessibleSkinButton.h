#pragma once
// What accessibility tools see of a skinned button: a push button (checkable in toggle mode)
// named by its label or tip, that can be pressed.

#include <QAccessibleWidget>

namespace quillet::skin {

class CBitmapBtn;

class AccessibleSkinButton : public QAccessibleWidget {
public:
    explicit AccessibleSkinButton(CBitmapBtn* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes the skinned buttons known to Qt's accessibility (once per process).
    static void Register();

private:
    CBitmapBtn* button() const;
};

}  // namespace quillet::skin
