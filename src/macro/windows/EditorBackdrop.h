#pragma once
// What the macro and pattern editors draw under their controls: their own background, the
// main window's picture in the page panel, its frame and a dark wash.
#include <QImage>
#include <QPainter>

namespace quillet::macro {

inline constexpr QRect kEditorPanel{313, 0, 856, 700};

// The main window's default background picture.
QImage DefaultMainBackground();

void PaintEditorBackdrop(QPainter& p, const QSize& size, const QImage& dialogBackground, const QImage& mainBackground);

}  // namespace quillet::macro
