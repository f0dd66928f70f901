#include "skin/controls/AccessibleSkinMenu.h"

#include <mutex>

#include "skin/controls/CBtnMenu.h"

namespace quillet::skin {

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* menu = qobject_cast<CBtnMenu*>(object)) return new AccessibleSkinMenu(menu);
    return nullptr;
}

}  // namespace

AccessibleSkinMenu::AccessibleSkinMenu(CBtnMenu* menu) : AccessibleShownWidget(menu, QAccessible::PopupMenu) {}

QAccessible::State AccessibleSkinMenu::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.active = widget()->isVisible();
    return s;
}

void AccessibleSkinMenu::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

void AccessibleSkinMenu::ReportFocus(QWidget* widget)
{
    if (!widget || !QAccessible::isActive()) return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace quillet::skin
