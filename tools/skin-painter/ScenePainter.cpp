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

QImage ScenePainter::WindowBackground(QSize size, int header) {
    QImage img = Blank(size, true);
    QPainter p(&img);
    Prepare(p);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, colour::kBaseHigh);
    g.setColorAt(1, colour::kBase);
    p.fillRect(img.rect(), g);
    Hatch(p, size, 9, 4);
    if (header > 0) {
        p.fillRect(QRect(0, 0, size.width(), header), QColor(0, 0, 0, 70));
        p.fillRect(QRect(0, header, size.width(), 1), colour::kLine);
        p.fillRect(QRect(0, 0, size.width(), 3), colour::kAccent);
    }
    p.setPen(QPen(colour::kLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return img;
}

QImage ScenePainter::MainBackdrop(QSize size) {
    QImage img = Blank(size, true);
    QPainter p(&img);
    Prepare(p);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(26, 28, 36));
    g.setColorAt(0.55, QColor(15, 16, 20));
    g.setColorAt(1, QColor(11, 12, 15));
    p.fillRect(img.rect(), g);
    Glow(p, QPointF(size.width() * 0.82, size.height() * 0.18), size.width() * 0.45, QColor(255, 103, 97, 34));
    Glow(p, QPointF(size.width() * 0.15, size.height() * 0.95), size.width() * 0.35, QColor(97, 140, 255, 18));
    Hatch(p, size, 7, 5);
    return img;
}

QImage ScenePainter::EditorMask(QSize size, QRect inside) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Hard edges: the window shape has no partial pixels.
    QPainterPath path;
    path.addRoundedRect(inside, 10, 10);
    p.drawPath(path);
    return img;
}

QImage ScenePainter::MainChrome(QSize size, int sidebar, int stripBottom, int tabBottom) {
    // Main window only: the sidebar, the darker top strip over the page panel, and the
    // lines and corner ticks of the page area.
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    p.fillRect(QRect(0, 0, sidebar, size.height()), colour::kSidebar);
    p.fillRect(QRect(sidebar - 1, 0, 1, size.height()), colour::kLine);
    p.fillRect(QRect(16, stripBottom, sidebar - 32, 1), colour::kLineDim);
    p.fillRect(QRect(16, 640, sidebar - 32, 1), colour::kLineDim);
    p.fillRect(QRect(sidebar, 0, size.width() - sidebar, stripBottom), QColor(0, 0, 0, 60));
    p.fillRect(QRect(sidebar, stripBottom, size.width() - sidebar, 1), colour::kLine);
    p.fillRect(QRect(sidebar, tabBottom, size.width() - sidebar, 1), colour::kLine);
    p.setPen(QPen(colour::kAccent, 2));
    const int t = tabBottom + 10, b = size.height() - 10, l = sidebar + 10, r = size.width() - 40;
    p.drawLine(l, t, l + 14, t); p.drawLine(l, t, l, t + 14);
    p.drawLine(r, t, r - 14, t); p.drawLine(r, t, r, t + 14);
    p.drawLine(l, b, l + 14, b); p.drawLine(l, b, l, b - 14);
    p.drawLine(r, b, r - 14, b); p.drawLine(r, b, r, b - 14);
    return img;
}

QImage ScenePainter::PanelFrame(QSize size) {
    // The page panel of the main window, also the frame of the editors drawn over it.
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    p.fillRect(QRect(0, 0, size.width(), 3), colour::kAccent);
    p.fillRect(QRect(0, 0, 1, size.height()), colour::kLineDim);
    p.fillRect(QRect(size.width() - 1, 0, 1, size.height()), colour::kLineDim);
    return img;
}

QImage ScenePainter::Logo(QSize size) {
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    const qreal h = size.height();
    // The quill: a slanted leaf shape in the accent colour.
    QPainterPath quill;
    QPointF a(h * 0.18, h * 0.86), b(h * 0.78, h * 0.1);
    quill.moveTo(a);
    quill.cubicTo(QPointF(h * 0.2, h * 0.45), QPointF(h * 0.45, h * 0.15), b);
    quill.cubicTo(QPointF(h * 0.7, h * 0.5), QPointF(h * 0.45, h * 0.75), a);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    p.drawPath(quill);
    p.setPen(QPen(colour::kBase, 1.5));
    p.drawLine(a, QPointF(h * 0.62, h * 0.3));
    const qreal x = h * 0.95;
    p.setPen(colour::kGlyph);
    QFont small = Font(int(h * 0.2), true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, h * 0.06);
    p.setFont(small);
    p.drawText(QRectF(x, h * 0.08, size.width() - x, h * 0.3), Qt::AlignLeft | Qt::AlignVCenter, "NORVALE");
    QFont big = Font(int(h * 0.42), true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, h * 0.02);
    p.setFont(big);
    p.setPen(colour::kText);
    p.drawText(QRectF(x, h * 0.36, size.width() - x, h * 0.56), Qt::AlignLeft | Qt::AlignVCenter, "QUILLET");
    return img;
}

QImage ScenePainter::Mouse(QSize size, const QList<int>& rowCentres) {
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    const qreal W = 210, H = 400;  // the body, left part of the picture
    const qreal ox = 30, oy = (size.height() - H) / 2;
    auto pt = [&](qreal x, qreal y) { return QPointF(ox + x * W, oy + y * H); };
    Glow(p, pt(0.5, 0.5), H * 0.55, QColor(255, 103, 97, 28));
    // Buttons in row order: left, right, middle, DPI up, forward, back, DPI down. The numbers
    // printed on them are the ones the macro and pattern lists show for a button in use.
    static constexpr int kButtonNumbers[7] = {1, 2, 3, 6, 4, 5, 7};
    const QPointF dots[7] = {pt(0.25, 0.18), pt(0.75, 0.18), pt(0.5, 0.15), pt(0.5, 0.27),
                             pt(0.01, 0.47), pt(0.01, 0.59), pt(0.5, 0.33)};
    const qreal lx = size.width() - 1;
    const qreal elbow = ox + W + 40;
    for (int i = 0; i < 7 && i < rowCentres.size(); ++i) {
        QPointF d = dots[i];
        qreal y = rowCentres[i];
        // Leaders leave the body's right side in row order, so they never cross; the part
        // from the button to the side is hidden under the body.
        const QPointF exit = pt(0.9, 0.2 + i * 0.1);
        QPainterPath lead;
        lead.moveTo(d);
        lead.lineTo(exit);
        lead.lineTo(QPointF(elbow + i * 3, exit.y()));
        lead.lineTo(QPointF(elbow + 36 + i * 3, y));
        lead.lineTo(QPointF(lx, y));
        p.setPen(QPen(QColor(255, 103, 97, 120), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lead);
    }
    QPainterPath body;
    body.moveTo(pt(0.5, 0.0));
    body.cubicTo(pt(0.95, 0.0), pt(1.0, 0.25), pt(0.98, 0.5));
    body.cubicTo(pt(0.96, 0.85), pt(0.8, 1.0), pt(0.5, 1.0));
    body.cubicTo(pt(0.2, 1.0), pt(0.04, 0.85), pt(0.02, 0.5));
    body.cubicTo(pt(0.0, 0.25), pt(0.05, 0.0), pt(0.5, 0.0));
    QLinearGradient shade(pt(0, 0), pt(1, 1));
    shade.setColorAt(0, QColor(58, 62, 74));
    shade.setColorAt(1, QColor(28, 30, 37));
    p.setPen(QPen(QColor(90, 96, 110), 1.5));
    p.setBrush(shade);
    p.drawPath(body);
    // Button split, wheel and the light strip.
    p.setPen(QPen(QColor(16, 17, 21), 2));
    p.drawLine(pt(0.5, 0.0), pt(0.5, 0.36));
    p.drawLine(pt(0.03, 0.36), pt(0.97, 0.36));
    p.setPen(QPen(colour::kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pt(0.2, 0.9), pt(0.8, 0.9));
    p.setPen(QPen(QColor(16, 17, 21), 1.5));
    p.setBrush(QColor(70, 75, 88));
    p.drawRoundedRect(QRectF(pt(0.44, 0.08), pt(0.56, 0.22)), 6, 6);
    p.drawRoundedRect(QRectF(pt(0.45, 0.25), pt(0.55, 0.29)), 3, 3);
    p.drawRoundedRect(QRectF(pt(0.45, 0.31), pt(0.55, 0.35)), 3, 3);
    p.drawRoundedRect(QRectF(pt(-0.03, 0.42), pt(0.05, 0.52)), 3, 3);
    p.drawRoundedRect(QRectF(pt(-0.03, 0.54), pt(0.05, 0.64)), 3, 3);
    for (int i = 0; i < 7; ++i) {
        p.setPen(QPen(QColor(16, 17, 21), 1.5));
        p.setBrush(colour::kAccent);
        p.drawEllipse(dots[i], 9, 9);
        p.setPen(QColor(0, 0, 0));
        p.setFont(Font(11, true));
        p.drawText(QRectF(dots[i].x() - 9, dots[i].y() - 9, 18, 18), Qt::AlignCenter, QString::number(kButtonNumbers[i]));
    }
    return img;
}

QImage ScenePainter::Palette(QSize size) {
    // Hue across, white at the top through the full colour to black at the bottom.
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const qreal v = qreal(y) / (size.height() - 1);
        for (int x = 0; x < size.width(); ++x) {
            QColor c = QColor::fromHsvF(qreal(x) / size.width(), 1.0, 1.0);
            qreal r = c.redF(), g = c.greenF(), b = c.blueF();
            if (v < 0.5) {
                const qreal t = v / 0.5;  // white -> colour
                r = 1 + (r - 1) * t; g = 1 + (g - 1) * t; b = 1 + (b - 1) * t;
            } else {
                const qreal t = (1 - v) / 0.5;  // colour -> black
                r *= t; g *= t; b *= t;
            }
            img.setPixel(x, y, qRgb(qRound(r * 255), qRound(g * 255), qRound(b * 255)));
        }
    }
    return img;
}

QImage ScenePainter::LightStrip(QSize size) {
    // A lit RGB strip: the bright line and a soft glow that fades out inside the picture.
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    const qreal cy = size.height() / 2.0;
    const qreal x0 = size.height() * 0.5, x1 = size.width() - size.height() * 0.5;
    QLinearGradient g(x0, 0, x1, 0);
    for (int i = 0; i <= 6; ++i) g.setColorAt(i / 6.0, QColor::fromHsvF(i / 6.0 * 0.999, 0.75, 1.0));
    const int layers = 14;
    const qreal maxWidth = size.height() * 0.8;
    for (int i = 0; i < layers; ++i) {
        const qreal width = maxWidth * (1.0 - qreal(i) / layers);
        QPen pen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap);
        p.setOpacity(0.05);
        p.setPen(pen);
        p.drawLine(QPointF(x0, cy), QPointF(x1, cy));
    }
    p.setOpacity(1.0);
    p.setPen(QPen(QBrush(g), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0, cy), QPointF(x1, cy));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0 + 4, cy - 1), QPointF(x1 - 4, cy - 1));
    return img;
}

QImage ScenePainter::RecoilCard(QSize size) {
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    p.setPen(QPen(colour::kLine, 1));
    p.setBrush(QColor(20, 22, 27, 230));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), kRadius, kRadius);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    for (int x = 10; x < size.width(); x += 20) p.drawLine(x, 4, x, size.height() - 4);
    for (int y = 10; y < size.height(); y += 20) p.drawLine(4, y, size.width() - 4, y);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    p.setPen(QPen(colour::kGlyphDim, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 22, 22);
    p.drawLine(c + QPointF(-34, 0), c + QPointF(-10, 0));
    p.drawLine(c + QPointF(10, 0), c + QPointF(34, 0));
    p.drawLine(c + QPointF(0, -34), c + QPointF(0, -10));
    p.drawLine(c + QPointF(0, 10), c + QPointF(0, 34));
    return img;
}

QImage ScenePainter::RecoilPreset(QSize size, const QString& name, int magnitude, int index) {
    QImage img = RecoilCard(size);
    QPainter p(&img);
    Prepare(p);
    // Where the shots would land without compensation: climbing with the recoil.
    QRandomGenerator rng(quint32(0x51ED + index));
    const qreal x0 = size.width() * 0.72, y0 = size.height() - 18;
    QPointF prev(x0, y0);
    for (int i = 0; i < 10; ++i) {
        QPointF pt(x0 + (rng.bounded(13) - 6) * 0.9 + i * 0.6, y0 - i * magnitude * 0.42);
        p.setPen(QPen(QColor(255, 103, 97, 90), 1));
        p.drawLine(prev, pt);
        prev = pt;
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? QColor(255, 255, 255) : colour::kAccent);
        p.drawEllipse(pt, 3, 3);
    }
    p.setPen(colour::kText);
    p.setFont(Font(20, true));
    p.drawText(QRectF(14, 10, size.width() - 28, 30), Qt::AlignLeft | Qt::AlignVCenter, name);
    p.setPen(colour::kGlyphDim);
    p.setFont(Font(13));
    p.drawText(QRectF(14, 38, size.width() - 28, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("\u2193 %1").arg(magnitude));
    return img;
}

QImage ScenePainter::ColumnCard(QSize size) {
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    p.setPen(QPen(colour::kLineDim, 1));
    p.setBrush(QColor(255, 255, 255, 10));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    p.fillRect(QRectF(6, 0, size.width() - 12, 2), colour::kAccent);
    return img;
}

}  // namespace quillet::skinpainter
