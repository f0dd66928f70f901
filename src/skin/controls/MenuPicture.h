#pragma once
// Fitting a menu's row picture to the menu's height.

#include <QImage>

namespace quillet::skin {

// The picture fitted to height total with edge band edge (the row height), as wide as the
// picture; every copy is 1:1.
//  total < H, total > edge: rows 0..total-edge, then the last edge rows;
//  total < H, total <= edge: rows 0..total/2, then the last total/2 rows;
//  total >= H: the whole picture, the middle band (edge..H-edge) repeated from row edge,
//  and the rows edge..H placed to end at total (not above row edge).
QImage FitMenuPicture(const QImage& picture, int total, int edge);

// The cells of a menu's scroll bar: arrows, thumb and track in three shades per state, each
// kMenuBarCell square.
inline constexpr int kMenuBarCell = 12;
QImage MenuScrollBarCells();

}  // namespace quillet::skin
