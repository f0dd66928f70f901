#pragma once
// Picking a colour from a window's own drawing (the screen itself cannot be read on every
// desktop) and the eyedropper cursor shown over a palette.

#include <QColor>
#include <QCursor>
#include <QPoint>

#include <cstdint>

class QWidget;

namespace quillet::skin {

// The colour the window draws at a point of its client area; invalid outside it.
QColor WindowPixel(QWidget* window, const QPoint& clientPoint);

// Colours as the settings store them: red + 256 * green + 65536 * blue.
uint32_t ToStoredColour(const QColor& colour);
// The colour of a stored value; bits above the three colour bytes are ignored.
QColor FromStoredColour(uint32_t value);

// The eyedropper of skins/picker_cursor.png, its tip (2, height - 3) the hot spot; a cross
// when the picture is missing.
QCursor PickerCursor();

}  // namespace quillet::skin
