#include "dialogs/SelectionList.h"

#include "skin/controls/CListBoxEx.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace quillet::dialogs {

using namespace quillet::skin;

CListBoxEx* CreateSelectionList(QWidget* parent, std::string_view section, std::string_view key,
                                const MacroList& entries)
{
    auto* list = new CListBoxEx(parent);
    list->setGeometry(ToQRect(ParseSkinRect(ReadSkinValue(section, key))));
    list->setFrameColorAndBlackBackground();
    list->setTallRows();
    list->setWhiteText();
    // Rows are chosen by clicking; a focused list would frame row 0 by itself.
    list->setFocusPolicy(Qt::NoFocus);
    for (const MacroRecord& entry : entries) list->addRow(ToQString(entry.name));
    return list;
}

}  // namespace quillet::dialogs
