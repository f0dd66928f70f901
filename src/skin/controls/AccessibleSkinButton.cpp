#include "skin/controls/AccessibleSkinButton.h"

#include <QPointer>

#include <mutex>

#include "skin/controls/AccessibleWindow.h"
#include "skin/controls/CBitmapBtn.h"
#include "skin/controls/CBitmapListBtn.h"

namespace quillet::skin {

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<CBitmapBtn*>(object)) return new AccessibleSkinButton(button);
    return nullptr;
}

}  // namespace

AccessibleSkinButton::AccessibleSkinButton(CBitmapBtn* button) : AccessibleShownWidget(button, QAccessible::Button) {}

CBitmapBtn* AccessibleSkinButton::button() const { return static_cast<CBitmapBtn*>(widget()); }

QAccessibleInterface* AccessibleSkinButton::parent() const
{
    if (QAccessibleInterface* list = AccessibleGroupOf(button())) return list;
    return QAccessibleWidget::parent();
}

QString AccessibleSkinButton::text(QAccessible::Text t) const
{
    const QString value = QAccessibleWidget::text(t);
    // Qt falls back to the tooltip for the description; one that repeats the name is said twice.
    if (t == QAccessible::Description && value == QAccessibleWidget::text(QAccessible::Name)) return {};
    return value;
}

QAccessible::Role AccessibleSkinButton::role() const
{
    switch (button()->spokenRole()) {
    case CBitmapBtn::Spoken::Switch: return QAccessible::CheckBox;
    case CBitmapBtn::Spoken::Choice: return QAccessible::RadioButton;
    case CBitmapBtn::Spoken::PageTab: return QAccessible::PageTab;
    case CBitmapBtn::Spoken::MenuItem: return QAccessible::MenuItem;
    case CBitmapBtn::Spoken::Button: break;
    }
    return QAccessible::Button;
}

QAccessible::State AccessibleSkinButton::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    switch (button()->spokenRole()) {
    case CBitmapBtn::Spoken::Switch:
        s.checkable = true;
        s.checked = button()->switchOn();
        return s;
    case CBitmapBtn::Spoken::Choice:
        s.checkable = true;
        s.checked = button()->selected();
        return s;
    case CBitmapBtn::Spoken::PageTab:
        s.selectable = true;
        s.selected = button()->selected();
        return s;
    case CBitmapBtn::Spoken::MenuItem:
        // A menu row never takes the focus; the menu's highlight is its focus.
        s.focusable = true;
        s.focused = button()->hovered();
        s.selectable = true;
        s.selected = button()->hovered();
        if (auto* row = qobject_cast<CBitmapListBtn*>(button()); row && row->subMenuMarker()) {
            s.expandable = true;
            s.expanded = row->subMenuOpen();
            s.hasPopup = true;
        }
        return s;
    case CBitmapBtn::Spoken::Button: break;
    }
    // Toggles, and the chosen one of a group, say whether they are on.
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
