#include "skin/controls/AccessibleSkinButton.h"

#include <QPointer>

#include <mutex>

#include "skin/controls/CBitmapBtn.h"

namespace quillet::skin {

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<CBitmapBtn*>(object)) return new AccessibleSkinButton(button);
    return nullptr;
}

}  // namespace

AccessibleSkinButton::AccessibleSkinButton(CBitmapBtn* button) : QAccessibleWidget(button, QAccessible::Button) {}

CBitmapBtn* AccessibleSkinButton::button() const { return static_cast<CBitmapBtn*>(widget()); }

QAccessible::State AccessibleSkinButton::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Toggles, and the chosen one of a group (profile, page tab), say whether they are on.
    if (button()->toggleMode() || button()->selected()) {
        s.checkable = true;
        s.checked = button()->selected();
    }
    if (button()->pressed()) s.pressed = true;
    return s;
}

QStringList AccessibleSkinButton::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleSkinButton::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        // Later, from the event loop: a click that opens a modal dialog must not hold the
        // screen reader's call until that dialog closes.
        QMetaObject::invokeMethod(button(), [b = QPointer<CBitmapBtn>(button())] {
            if (b && b->isEnabled()) b->click();
        }, Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void AccessibleSkinButton::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

}  // namespace quillet::skin
