#pragma once
// Where a drop-down menu goes so that all of it can be reached: beside or below its anchor,
// flipped to the anchor's other side when it would leave the screen's available area, then
// shifted inside that area, as desktop menus do.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace quillet::skin {

enum class MenuSide {
    Right,   // top-left corner at the anchor's top-right corner (function menu, sub-menus)
    Below,   // top-left corner at the anchor's bottom-left corner (drop-down lists)
};

// The menu's top-left corner for a menu of `menu` size opened at `anchor` (screen
// coordinates) inside `area`.
QPoint PlaceMenu(const QRect& anchor, const QSize& menu, const QRect& area, MenuSide side);

// The available area of the screen that shows `anchor` (of `near`'s screen, of the primary
// screen when no screen shows it).
QRect MenuArea(const QRect& anchor, const QWidget* near);

// A widget's rectangle in screen coordinates.
QRect GlobalRect(const QWidget* widget);

}  // namespace quillet::skin
