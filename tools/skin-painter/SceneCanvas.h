#pragma once
// Small drawing helpers the scene pictures share.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include "Style.h"

namespace quillet::skinpainter::canvas {

inline QImage Blank(QSize size, bool opaque = false) {
    QImage img(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    img.fill(opaque ? colour::kBase : QColor(Qt::transparent));
    return img;
}

inline void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

inline QFont Font(int px, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

inline void Glow(QPainter& p, QPointF c, qreal r, QColor col) {
    QRadialGradient g(c, r);
    g.setColorAt(0, col);
    col.setAlpha(0);
    g.setColorAt(1, col);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A fine diagonal hatch, barely visible, to keep large dark areas from banding.
inline void Hatch(QPainter& p, QSize size, int step, int alpha) {
    p.setPen(QPen(QColor(255, 255, 255, alpha), 1));
    for (int x = -size.height(); x < size.width(); x += step)
        p.drawLine(QPointF(x, size.height()), QPointF(x + size.height(), 0));
}

}  // namespace quillet::skinpainter::canvas
