#include "skin/controls/MenuKeys.h"

#include <QKeyEvent>

#include "skin/controls/CBtnMenu.h"

namespace quillet::skin {

MenuKeyAction HandMenuKey(CBtnMenu& menu, const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape: return menu.keyPress(Qt::Key_Escape) ? MenuKeyAction::Taken : MenuKeyAction::Close;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return MenuKeyAction::CloseAndPass;
    case Qt::Key_F1: return MenuKeyAction::Pass;
    default:
        menu.keyPress(key.key());
        return MenuKeyAction::Taken;
    }
}

}  // namespace quillet::skin
