#pragma once
// The dark, slim look of the scroll bars of the name lists (a Qt scroll bar drawn by the
// platform style would be a light bar in the dark window).

class QScrollBar;

namespace quillet::skin {

// Width of such a bar, in pixels.
inline constexpr int kListScrollBarWidth = 10;

void ApplySkinScrollBarStyle(QScrollBar* bar);

}  // namespace quillet::skin
