#include "skin/controls/MenuPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillet::skin {

QPoint PlaceMenu(const QRect& anchor, const QSize& menu, const QRect& area, MenuSide side)
{
    // Right and bottom edges as the first coordinate past the rectangle.
    const int anchorRight = anchor.x() + anchor.width();
    const int anchorBottom = anchor.y() + anchor.height();
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    QPoint at;
    if (side == MenuSide::Right) {
        at = QPoint(anchorRight, anchor.y());
        if (at.x() + menu.width() > areaRight) at.setX(anchor.x() - menu.width());
        // Flipped upwards the menu's last row is level with the anchor.
        if (at.y() + menu.height() > areaBottom) at.setY(anchorBottom - menu.height());
    } else {
        at = QPoint(anchor.x(), anchorBottom);
        if (at.y() + menu.height() > areaBottom) at.setY(anchor.y() - menu.height());
        if (at.x() + menu.width() > areaRight) at.setX(anchorRight - menu.width());
    }
    // Whatever still sticks out is pushed inside; a menu larger than the area keeps its top
    // and left edges on the screen.
    at.setX(qMax(area.x(), qMin(at.x(), areaRight - menu.width())));
    at.setY(qMax(area.y(), qMin(at.y(), areaBottom - menu.height())));
    return at;
}

QRect MenuArea(const QRect& anchor, const QWidget* near)
{
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen && near) screen = near->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
}

QRect GlobalRect(const QWidget* widget)
{
    return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

}  // namespace quillet::skin
