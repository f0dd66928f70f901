#include "skin/controls/AccessibleButtonGroup.h"

namespace quillet::skin {

AccessibleButtonGroup::AccessibleButtonGroup(QWidget* window, CBitmapBtn::Spoken role, int group)
    : window_(window), role_(role), group_(group)
{
}

bool AccessibleButtonGroup::isValid() const { return window_ != nullptr; }

QWindow* AccessibleButtonGroup::window() const
{
    return window_ ? window_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleButtonGroup::parent() const
{
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
}

QList<CBitmapBtn*> AccessibleButtonGroup::members() const
{
    if (!window_) return {};
    for (QObject* o : window_->children())
        if (auto* b = qobject_cast<CBitmapBtn*>(o);
            b && b->spokenRole() == role_ && b->spokenGroup() == group_ && b->isVisibleTo(window_))
            return SpokenGroup(b);
    return {};
}

QAccessibleInterface* AccessibleButtonGroup::child(int index) const
{
    const QList<CBitmapBtn*> all = members();
    if (index < 0 || index >= all.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(all[index]);
}

int AccessibleButtonGroup::childCount() const { return int(members().size()); }

int AccessibleButtonGroup::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child) return -1;
    return int(members().indexOf(qobject_cast<CBitmapBtn*>(child->object())));
}

QAccessibleInterface* AccessibleButtonGroup::childAt(int x, int y) const
{
    for (CBitmapBtn* b : members())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b); i && i->rect().contains(x, y)) return i;
    return nullptr;
}

QRect AccessibleButtonGroup::rect() const
{
    QRect r;
    for (CBitmapBtn* b : members())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b)) r |= i->rect();
    return r;
}

QAccessible::Role AccessibleButtonGroup::role() const
{
    return role_ == CBitmapBtn::Spoken::PageTab ? QAccessible::PageTabList : QAccessible::Grouping;
}

QAccessible::State AccessibleButtonGroup::state() const
{
    QAccessible::State s;
    if (members().isEmpty()) s.invisible = true;
    return s;
}

}  // namespace quillet::skin
