#include "skin/controls/AccessibleShownWidget.h"

#include <QWidget>

namespace quillet::skin {

QRect AccessibleShownWidget::rect() const
{
    const QWidget* w = widget();
    if (!w->isVisible()) return {};
    const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
    const QPoint end = w->mapToGlobal(QPoint(w->width(), w->height()));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

}  // namespace quillet::skin
