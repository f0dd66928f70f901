#include "skin/controls/AccessibleWindow.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <mutex>

namespace quillet::skin {

namespace {

constexpr const char* kRoleProperty = "quilletSpokenWindowRole";

class AccessibleSpokenWindow : public QAccessibleWidget {
public:
    AccessibleSpokenWindow(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !w->isWindow()) return nullptr;
    const QVariant role = w->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new AccessibleSpokenWindow(w, QAccessible::Role(role.toInt()));
}

}  // namespace

void SetSpokenWindow(QWidget* window, QAccessible::Role role, const QString& caption)
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
    // Before anything asked for the window's interface: the factory gives it the role.
    window->setProperty(kRoleProperty, int(role));
    window->setAccessibleName(caption);
}

}  // namespace quillet::skin
