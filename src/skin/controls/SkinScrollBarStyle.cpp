#include "skin/controls/SkinScrollBarStyle.h"

#include <QScrollBar>

namespace quillet::skin {

void ApplySkinScrollBarStyle(QScrollBar* bar)
{
    // A dark track with a grey thumb that lightens under the pointer and while dragged;
    // no arrow buttons, as in the rest of the skin.
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #1A1A1A; width: %1px; margin: 0; border: none; }"
        "QScrollBar::handle:vertical { background: #6D6D6D; min-height: 24px; border-radius: 4px; margin: 1px; }"
        "QScrollBar::handle:vertical:hover { background: #8D8D8D; }"
        "QScrollBar::handle:vertical:pressed { background: #ADADAD; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                             .arg(kListScrollBarWidth));
}

}  // namespace quillet::skin
