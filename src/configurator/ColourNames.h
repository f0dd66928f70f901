#pragma once
// The name of a colour in the window's language ("dark red", "tmavě červená"), for screen
// readers: a preset or a DPI stage's colour is heard as a colour, not as "#8c0000".

#include <QColor>
#include <QString>

namespace quillet::configurator {

QString ColourName(const QColor& colour);

}  // namespace quillet::configurator
