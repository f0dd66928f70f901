#pragma once
// What accessibility tools see of a macro or pattern name list: a list whose items are its
// rows' buttons, each named by its row's name.

#include "skin/controls/AccessibleShownWidget.h"

namespace quillet::macro {

class CListBoxMacroName;

class AccessibleNameList : public skin::AccessibleShownWidget {
public:
    explicit AccessibleNameList(CListBoxMacroName* list);

    // Makes the name lists known to Qt's accessibility (once per process).
    static void Register();
};

}  // namespace quillet::macro
