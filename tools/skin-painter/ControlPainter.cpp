#include "ControlPainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace quillet::skinpainter {

namespace {

QImage Blank(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QRectF Inset(QSize size, qreal d = 0.5) {
    return QRectF(d, d, size.width() - 2 * d, size.height() - 2 * d);
}

// Fill and border of a plain rounded control per state.
void Plate(QPainter& p, QSize size, State s, const QColor& normalFill) {
    QColor fill = normalFill, border = colour::kLine;
    switch (s) {
    case State::Normal: break;
    case State::Over: fill = colour::kAccent; border = colour::kAccent.lighter(115); break;
    case State::Down: fill = colour::kAccentDeep; border = colour::kAccentStrong; break;
    case State::Disable: fill = colour::kSunken; border = colour::kLineDim; break;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(Inset(size), kRadius, kRadius);
    if (s == State::Normal) {  // a faint top light
        p.setPen(QPen(QColor(255, 255, 255, 18), 1));
        p.drawLine(QPointF(kRadius, 1.5), QPointF(size.width() - kRadius, 1.5));
    }
}

QColor GlyphColour(State s) {
    switch (s) {
    case State::Over: return QColor(0, 0, 0);
    case State::Down: return QColor(255, 255, 255);
    case State::Disable: return colour::kGlyphDim;
    default: return colour::kGlyph;
    }
}

void Chevron(QPainter& p, QPointF c, qreal r, bool down, const QColor& col, qreal width = 2.0) {
    p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF poly;
    if (down) poly << QPointF(c.x() - r, c.y() - r / 2) << QPointF(c.x(), c.y() + r / 2) << QPointF(c.x() + r, c.y() - r / 2);
    else poly << QPointF(c.x() - r, c.y() + r / 2) << QPointF(c.x(), c.y() - r / 2) << QPointF(c.x() + r, c.y() + r / 2);
    p.drawPolyline(poly);
}

void RightChevron(QPainter& p, QPointF c, qreal r, const QColor& col) {
    p.setPen(QPen(col, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF() << QPointF(c.x() - r / 2, c.y() - r) << QPointF(c.x() + r / 2, c.y())
                               << QPointF(c.x() - r / 2, c.y() + r));
}

void IconGround(QPainter& p, QSize size, State s) {
    if (s == State::Normal || s == State::Disable) return;
    p.setPen(Qt::NoPen);
    p.setBrush(s == State::Over ? colour::kAccent : colour::kAccentDeep);
    p.drawEllipse(Inset(size, 2));
}

void Gear(QPainter& p, QPointF c, qreal r, const QColor& col) {
    QPainterPath path;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        qreal a = i * M_PI / teeth;
        qreal rr = (i % 2 == 0) ? r : r * 0.74;
        QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (i == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    path.closeSubpath();
    path.addEllipse(c, r * 0.36, r * 0.36);
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(col, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(col);
    p.drawPath(path);
}

QImage Glyph(const QString& icon, QSize size, const QColor& col) {
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    QPointF c(size.width() / 2.0 + 4, size.height() / 2.0);
    const qreal u = size.height() / 36.0 * 9;
    p.setPen(QPen(col, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (icon.compare("Buttons", Qt::CaseInsensitive) == 0) {  // a mouse outline
        QRectF body(c.x() - u * 0.75, c.y() - u * 1.1, u * 1.5, u * 2.2);
        p.drawRoundedRect(body, u * 0.75, u * 0.75);
        p.drawLine(QPointF(c.x(), body.top()), QPointF(c.x(), c.y() - u * 0.2));
        p.drawLine(QPointF(body.left(), c.y() - u * 0.2), QPointF(body.right(), c.y() - u * 0.2));
    } else if (icon.compare("Sensitivity", Qt::CaseInsensitive) == 0) {  // a gauge
        p.drawArc(QRectF(c.x() - u, c.y() - u, 2 * u, 2 * u), 200 * 16, -220 * 16);
        p.drawLine(c, QPointF(c.x() + u * 0.6, c.y() - u * 0.6));
        p.setBrush(col);
        p.drawEllipse(c, 1.8, 1.8);
    } else {  // a light bulb
        p.drawEllipse(QPointF(c.x(), c.y() - u * 0.3), u * 0.75, u * 0.75);
        p.drawLine(QPointF(c.x() - u * 0.35, c.y() + u * 0.65), QPointF(c.x() + u * 0.35, c.y() + u * 0.65));
        p.drawLine(QPointF(c.x() - u * 0.25, c.y() + u * 0.95), QPointF(c.x() + u * 0.25, c.y() + u * 0.95));
    }
    return img;
}

QFont DigitFont(int px) {
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

}  // namespace

QImage ControlPainter::DrawIcon(const QString& icon, int height, State state) {
    return Glyph(icon, QSize(height + 8, height), GlyphColour(state));
}

QImage ControlPainter::DrawThumb(int size, bool disabled) {
    QImage img = Blank(QSize(size, size));
    QPainter p(&img);
    Prepare(p);
    QPointF c(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(0, 1), size / 2.0 - 1, size / 2.0 - 1);
    p.setBrush(disabled ? QColor(70, 74, 82) : colour::kAccent);
    p.drawEllipse(c, size / 2.0 - 2, size / 2.0 - 2);
    p.setBrush(disabled ? QColor(120, 124, 132) : QColor(255, 255, 255));
    p.drawEllipse(c, size / 5.0, size / 5.0);
    return img;
}

QImage ControlPainter::Draw(SetStyle style, const QString& setName, QSize size, State s) {
    QImage img = Blank(size);
    QPainter p(&img);
    Prepare(p);
    const qreal w = size.width(), h = size.height();
    switch (style) {
    case SetStyle::Flat:
    case SetStyle::Unknown:
        Plate(p, size, s, colour::kSurface);
        break;
    case SetStyle::Accent:
        Plate(p, size, s, colour::kAccentStrong);
        break;
    case SetStyle::Recording: {
        Plate(p, size, s == State::Normal ? State::Down : s, colour::kAccentStrong);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(w - 18, h / 2), 5, 5);
        break;
    }
    case SetStyle::Tab: {
        QColor fill = s == State::Over ? colour::kAccent : s == State::Down ? colour::kSurfaceHigh
                    : s == State::Disable ? colour::kSunken : QColor(255, 255, 255, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0, 0, w, h + kRadius), kRadius, kRadius);  // open at the bottom
        p.fillRect(QRectF(0, h - 2, w, 2), s == State::Down ? colour::kAccent : colour::kLine);
        break;
    }
    case SetStyle::Drop:
        Plate(p, size, s, colour::kSurface);
        Chevron(p, QPointF(w - 18, h / 2), 5, true, GlyphColour(s));
        break;
    case SetStyle::Option: {
        Plate(p, size, s, colour::kSurface);
        QPointF c(w - 16, h / 2);
        p.setPen(QPen(GlyphColour(s), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 6, 6);
        if (s == State::Down) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(c, 3.2, 3.2);
        }
        break;
    }
    case SetStyle::SwitchOff:
    case SetStyle::SwitchOn: {
        bool on = style == SetStyle::SwitchOn;
        QColor track = on ? colour::kAccentStrong : colour::kSurfaceHigh;
        if (s == State::Over) track = on ? colour::kAccent : colour::kLine;
        if (s == State::Down) track = colour::kAccentDeep;
        if (s == State::Disable) track = colour::kSunken;
        QRectF t(2, h / 2 - 11, w - 4, 22);
        p.setPen(QPen(colour::kLine, 1));
        p.setBrush(track);
        p.drawRoundedRect(t, 11, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(s == State::Disable ? colour::kGlyphDim : QColor(245, 245, 247));
        p.drawEllipse(QPointF(on ? t.right() - 11 : t.left() + 11, h / 2), 8, 8);
        break;
    }
    case SetStyle::IconPref:
    case SetStyle::IconMin:
    case SetStyle::IconClose: {
        IconGround(p, size, s);
        QColor col = GlyphColour(s);
        QPointF c(w / 2, h / 2);
        if (style == SetStyle::IconPref) {
            Gear(p, c, h * 0.27, col);
        } else {
            p.setPen(QPen(col, 2, Qt::SolidLine, Qt::RoundCap));
            const qreal r = h * 0.2;
            if (style == SetStyle::IconMin) {
                p.drawLine(QPointF(c.x() - r, c.y() + r * 0.6), QPointF(c.x() + r, c.y() + r * 0.6));
            } else {
                p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
                p.drawLine(QPointF(c.x() + r, c.y() - r), QPointF(c.x() - r, c.y() + r));
            }
        }
        break;
    }
    case SetStyle::Badge: {
        QString digit = setName.mid(QString("btnBadge").size());
        QColor fill = s == State::Over ? colour::kAccent : s == State::Down ? colour::kAccentDeep
                    : s == State::Disable ? colour::kSunken : colour::kSurface;
        p.setPen(QPen(s == State::Normal ? colour::kAccent : fill, 1.5));
        p.setBrush(fill);
        p.drawEllipse(Inset(size, 4));
        p.setPen(GlyphColour(s) == colour::kGlyph ? colour::kText : GlyphColour(s));
        p.setFont(DigitFont(int(h * 0.4)));
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, digit);
        break;
    }
    case SetStyle::RowEnd:
        Plate(p, size, s, colour::kSurface);
        RightChevron(p, QPointF(w / 2, h / 2), 6, GlyphColour(s));
        break;
    case SetStyle::Profile: {
        QColor border = s == State::Normal ? colour::kLine : s == State::Disable ? colour::kLineDim : colour::kAccent;
        qreal pw = s == State::Down ? 3 : s == State::Over ? 2 : 1;
        p.setPen(QPen(border, pw));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(Inset(size, pw / 2), kRadius, kRadius);
        break;
    }
    case SetStyle::ProfileName:
        if (s == State::Over || s == State::Down) Plate(p, size, s, colour::kSurface);
        else p.fillRect(QRectF(8, h - 1, w - 16, 1), colour::kLineDim);
        break;
    case SetStyle::ArrowUp:
    case SetStyle::ArrowDown:
        Plate(p, size, s, colour::kSurface);
        Chevron(p, QPointF(w / 2, h / 2), 4.5, style == SetStyle::ArrowDown, GlyphColour(s), 1.8);
        break;
    case SetStyle::RowMenu: {
        IconGround(p, size, s);
        p.setPen(Qt::NoPen);
        p.setBrush(GlyphColour(s));
        for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(w / 2 + i * 6, h / 2), 1.8, 1.8);
        break;
    }
    case SetStyle::Swatch: {
        // Grey masks: the tint takes the first byte as intensity and as alpha.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        if (s == State::Normal || s == State::Disable) {
            p.drawRoundedRect(Inset(size, 3), 4, 4);
        } else {
            p.drawRoundedRect(Inset(size, 5), 3, 3);
            p.setPen(QPen(QColor(255, 255, 255), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(Inset(size, 1), 5, 5);
        }
        break;
    }
    case SetStyle::Slider: {
        p.fillRect(QRectF(0, h / 2 - 1, w, 3), QColor(77, 77, 77));
        break;
    }
    }
    return img;
}

}  // namespace quillet::skinpainter
