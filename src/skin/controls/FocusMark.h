#pragma once
// The keyboard focus mark every skinned control draws over itself while it has the focus:
// a thin frame in the skin's accent colour ("GLOBAL"/"ACCENT", red,green,blue).

#include <QColor>
#include <QRect>

class QPainter;
class QKeyEvent;

namespace quillet::skin {

QColor FocusMarkColour();
void PaintFocusMark(QPainter& p, const QRect& rect);

// Space, Enter and Return: the keys that activate a focused button.
bool IsActivationKey(const QKeyEvent* e);

}  // namespace quillet::skin
