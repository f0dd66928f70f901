#pragma once
// Text in a rectangle with the format flags the skinned windows use (the values of the
// classic text-drawing flags, so that layouts read like the skin's conventions).

#include <QPainter>
#include <QRect>
#include <QString>

namespace quillet::skin {

enum TextFlag : unsigned {
    TextLeft = 0x0,
    TextCenter = 0x1,
    TextRight = 0x2,
    TextVCenter = 0x4,
    TextBottom = 0x8,
    TextWordBreak = 0x10,
    TextSingleLine = 0x20,
    TextNoPrefix = 0x800,
    TextEndEllipsis = 0x8000,
};

// Draws text with the painter's font and pen. Line breaks ("\r\n" or "\n") start new lines
// unless TextSingleLine is given; with TextEndEllipsis the last line that fits ends in "…".
void DrawTextBox(QPainter& p, const QRect& rect, const QString& text, unsigned flags);

}  // namespace quillet::skin
