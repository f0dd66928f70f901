// The small pictures: signs, profile pictures, menu rows, scroll bar cells, icons, cursor.
#include "ScenePainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "SceneCanvas.h"
#include "Style.h"

namespace quillet::skinpainter {

using namespace canvas;

QImage ScenePainter::WarnSign(QSize size) {
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    const qreal w = size.width(), h = size.height();
    QPainterPath tri;
    tri.moveTo(w / 2, 4);
    tri.lineTo(w - 3, h - 5);
    tri.lineTo(3, h - 5);
    tri.closeSubpath();
    p.setPen(QPen(colour::kAccent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 103, 97, 40));
    p.drawPath(tri);
    p.setPen(QPen(colour::kText, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w / 2, h * 0.36), QPointF(w / 2, h * 0.62));
    p.drawPoint(QPointF(w / 2, h * 0.76));
    return img;
}

QImage ScenePainter::ProfilePicture(QSize size, int number) {
    QImage img = Blank(size, true);
    QPainter p(&img);
    Prepare(p);
    const qreal hue = std::fmod(0.0 + (number - 1) * 0.16 + 0.99, 1.0);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsvF(hue, 0.65, 0.45));
    g.setColorAt(1, QColor::fromHsvF(std::fmod(hue + 0.08, 1.0), 0.7, 0.12));
    p.fillRect(img.rect(), g);
    Hatch(p, size, 6, 10);
    p.setPen(QColor(255, 255, 255, 220));
    p.setFont(Font(int(size.height() * 0.6), true));
    p.drawText(QRectF(0, 0, size.width() - 10, size.height()), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(number));
    return img;
}

QImage ScenePainter::MenuRows(int width, int period, int rows, bool highlight) {
    QImage img(QSize(width, period * rows), QImage::Format_RGB32);
    img.fill(QColor(30, 32, 39));
    QPainter p(&img);
    Prepare(p);
    for (int r = 0; r < rows; ++r) {
        const int y = r * period;
        if (highlight) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour::kAccent);
            p.drawRoundedRect(QRectF(3, y + 2, width - 6, period - 4), 4, 4);
        } else {
            p.fillRect(QRect(8, y + period - 1, width - 16, 1), QColor(42, 45, 54));
        }
        p.fillRect(QRect(0, y, 1, period), colour::kLine);
        p.fillRect(QRect(width - 1, y, 1, period), colour::kLine);
    }
    p.fillRect(QRect(0, 0, width, 1), colour::kAccent);
    p.fillRect(QRect(0, img.height() - 1, width, 1), colour::kLine);
    return img;
}

QImage ScenePainter::ScrollBarCells(int cell) {
    // 9 columns (first arrow, last arrow, thumb, track, track, unused) x 3 rows (normal, over, pressed).
    QImage img(QSize(cell * 9, cell * 3), QImage::Format_RGB32);
    img.fill(QColor(30, 32, 39));
    QPainter p(&img);
    Prepare(p);
    for (int row = 0; row < 3; ++row) {
        const QColor glyph = row == 0 ? colour::kGlyph : row == 1 ? QColor(0, 0, 0) : QColor(255, 255, 255);
        const QColor ground = row == 0 ? QColor(30, 32, 39) : row == 1 ? colour::kAccent : colour::kAccentDeep;
        for (int col = 0; col < 9; ++col) {
            QRect cellRect(col * cell, row * cell, cell, cell);
            if (col == 3 || col == 4) { p.fillRect(cellRect, QColor(24, 26, 31)); continue; }
            if (col > 4) continue;
            p.fillRect(cellRect, ground);
            QPointF c = QRectF(cellRect).center();
            p.setPen(QPen(glyph, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (col == 0) p.drawPolyline(QPolygonF() << c + QPointF(-3, 1.5) << c + QPointF(0, -1.5) << c + QPointF(3, 1.5));
            if (col == 1) p.drawPolyline(QPolygonF() << c + QPointF(-3, -1.5) << c + QPointF(0, 1.5) << c + QPointF(3, -1.5));
            if (col == 2) {
                p.setPen(Qt::NoPen);
                p.setBrush(row == 0 ? colour::kLine : glyph);
                p.drawRoundedRect(QRectF(cellRect).adjusted(3, 1, -3, -1), 3, 3);
            }
        }
    }
    return img;
}

QImage ScenePainter::ListIcon(const QString& kind, int size) {
    QImage img = Blank(QSize(size, size));
    QPainter p(&img);
    Prepare(p);
    const qreal s = size;
    if (kind == "delay") {
        p.setPen(QPen(colour::kGlyph, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(s / 2, s / 2), s / 2 - 1.5, s / 2 - 1.5);
        p.drawLine(QPointF(s / 2, s / 2), QPointF(s / 2, s * 0.22));
        p.drawLine(QPointF(s / 2, s / 2), QPointF(s * 0.72, s / 2));
    } else {
        const bool press = kind == "press";
        p.setPen(QPen(press ? colour::kAccent : colour::kGlyph, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal tip = press ? s * 0.72 : s * 0.2, tail = press ? s * 0.12 : s * 0.78;
        p.drawLine(QPointF(s / 2, tail), QPointF(s / 2, tip));
        const qreal d = press ? -s * 0.22 : s * 0.22;
        p.drawPolyline(QPolygonF() << QPointF(s / 2 - s * 0.24, tip + d) << QPointF(s / 2, tip)
                                   << QPointF(s / 2 + s * 0.24, tip + d));
        p.drawLine(QPointF(s * 0.15, press ? s - 1.5 : 1.5), QPointF(s * 0.85, press ? s - 1.5 : 1.5));
    }
    return img;
}

QImage ScenePainter::TipPicture(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour::kAccent);
    return img;
}

QImage ScenePainter::TipMask(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);  // no antialiasing: the shape has hard edges
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const int tail = 6;
    p.drawRoundedRect(QRect(0, 0, size.width(), size.height() - tail), 5, 5);
    const int cx = size.width() / 2;
    p.drawPolygon(QPolygon() << QPoint(cx - tail, size.height() - tail) << QPoint(cx + tail, size.height() - tail)
                             << QPoint(cx, size.height()));
    return img;
}

QImage ScenePainter::AppIcon(int size) {
    QImage img = Blank(QSize(size, size));
    QPainter p(&img);
    Prepare(p);
    const qreal s = size;
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(40, 43, 54));
    g.setColorAt(1, QColor(16, 17, 21));
    p.setPen(QPen(colour::kAccent, s / 32));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), s * 0.2, s * 0.2);
    QPainterPath quill;
    QPointF a(s * 0.3, s * 0.78), b(s * 0.74, s * 0.2);
    quill.moveTo(a);
    quill.cubicTo(QPointF(s * 0.3, s * 0.45), QPointF(s * 0.5, s * 0.25), b);
    quill.cubicTo(QPointF(s * 0.7, s * 0.5), QPointF(s * 0.5, s * 0.7), a);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    p.drawPath(quill);
    p.setPen(QPen(QColor(16, 17, 21), s / 40));
    p.drawLine(a, QPointF(s * 0.62, s * 0.38));
    return img;
}

QImage ScenePainter::PickerCursor(int size) {
    // An eyedropper whose tip is the hot spot at (2, size - 3).
    QImage img = Blank(QSize(size, size));
    QPainter p(&img);
    Prepare(p);
    const qreal s = size;
    p.translate(2, s - 3);
    p.rotate(-45);
    p.setPen(QPen(QColor(0, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(s * 0.55, 0));
    p.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 0), QPointF(s * 0.55, 0));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(colour::kAccent);
    p.drawRoundedRect(QRectF(s * 0.55, -s * 0.12, s * 0.38, s * 0.24), 3, 3);
    return img;
}

}  // namespace quillet::skinpainter
