#include "skin/controls/AccessibleWindow.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "skin/controls/AccessibleButtonGroup.h"
#include "skin/controls/AccessibleShownWidget.h"
#include "skin/controls/CBitmapBtn.h"

namespace quillet::skin {

namespace {

constexpr const char* kRoleProperty = "quilletSpokenWindowRole";
constexpr const char* kGroupProperty = "quilletGroupsSpokenButtons";

bool Grouped(const CBitmapBtn* b)
{
    return b->spokenRole() == CBitmapBtn::Spoken::PageTab || b->spokenRole() == CBitmapBtn::Spoken::Choice;
}

class AccessibleSpokenWindow : public AccessibleShownWidget {
public:
    AccessibleSpokenWindow(QWidget* w, QAccessible::Role role) : AccessibleShownWidget(w, role) {}
    ~AccessibleSpokenWindow() override
    {
        for (const auto& [key, id] : groups_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto all = children();
        return index >= 0 && index < int(all.size()) ? all[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto all = children();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == child) return int(i);
        return -1;
    }

    QAccessibleInterface* group(const CBitmapBtn* member) const
    {
        auto& id = groups_[{int(member->spokenRole()), member->spokenGroup()}];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new AccessibleButtonGroup(widget(), member->spokenRole(), member->spokenGroup()));
        return QAccessible::accessibleInterface(id);
    }

private:
    // The widget's children, each group's members replaced by the group where its first one is.
    std::vector<QAccessibleInterface*> children() const
    {
        std::vector<QAccessibleInterface*> out;
        std::map<std::pair<int, int>, bool> shown;
        const int n = QAccessibleWidget::childCount();
        for (int i = 0; i < n; ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (!c) continue;
            auto* b = qobject_cast<CBitmapBtn*>(c->object());
            if (b && Grouped(b)) {
                bool& done = shown[{int(b->spokenRole()), b->spokenGroup()}];
                if (!done) out.push_back(group(b));
                done = true;
                continue;
            }
            out.push_back(c);
        }
        return out;
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> groups_;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !w->isWindow()) return nullptr;
    const QVariant role = w->property(kRoleProperty);
    if (!role.isValid() && !w->property(kGroupProperty).toBool()) return nullptr;
    // A plain top-level widget is a client to Qt; that stays as it was.
    return new AccessibleSpokenWindow(w, role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Client);
}

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

}  // namespace

void SetSpokenWindow(QWidget* window, QAccessible::Role role, const QString& caption)
{
    Install();
    // Before anything asked for the window's interface: the factory gives it the role.
    window->setProperty(kRoleProperty, int(role));
    window->setAccessibleName(caption);
}

void GroupSpokenButtons(QWidget* window)
{
    Install();
    window->setProperty(kGroupProperty, true);
}

QAccessibleInterface* AccessibleGroupOf(const CBitmapBtn* button)
{
    if (!button || !Grouped(button) || !button->parentWidget()) return nullptr;
    auto* owner = dynamic_cast<AccessibleSpokenWindow*>(QAccessible::queryAccessibleInterface(button->parentWidget()));
    return owner ? owner->group(button) : nullptr;
}

}  // namespace quillet::skin
