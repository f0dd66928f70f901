#include "macro/windows/AccessibleNameList.h"

#include <mutex>

#include "macro/windows/CListBoxMacroName.h"

namespace quillet::macro {

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<CListBoxMacroName*>(object)) return new AccessibleNameList(list);
    return nullptr;
}

}  // namespace

AccessibleNameList::AccessibleNameList(CListBoxMacroName* list) : skin::AccessibleShownWidget(list, QAccessible::List) {}

void AccessibleNameList::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(Factory); });
}

}  // namespace quillet::macro
