#pragma once
// Draws the state pictures of control picture sets: one picture per state, at the size of
// the layout rectangles that use the set.
#include <QImage>
#include <QSize>
#include <QString>

#include "Style.h"

namespace quillet::skinpainter {

enum class State { Normal, Over, Down, Disable };

class ControlPainter {
public:
    static QImage Draw(SetStyle style, const QString& setName, QSize size, State state);
    // Icon set of a "btnPng_<icon>" button: a glyph centred in a square as high as the button.
    static QImage DrawIcon(const QString& icon, int height, State state);
    // Thumb of a slider: normal, or the disabled look.
    static QImage DrawThumb(int size, bool disabled);
};

}  // namespace quillet::skinpainter
