#pragma once
// The name list both selection dialogs show, placed by a skin value.
#include <string_view>

#include "macro/MacroList.h"

class QWidget;

namespace quillet::skin {
class CListBoxEx;
}

namespace quillet::dialogs {

skin::CListBoxEx* CreateSelectionList(QWidget* parent, std::string_view section, std::string_view key,
                                      const MacroList& entries);

}  // namespace quillet::dialogs
