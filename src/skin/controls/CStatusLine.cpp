#include "skin/controls/CStatusLine.h"

#include <QFontMetrics>
#include <QPainter>

#include "skin/picture/SkinDraw.h"

namespace quillet::skin {

namespace {
constexpr int kDot = 8;
constexpr int kGap = 8;
// Light grey text: above 7:1 against the dark frame it is drawn on.
constexpr QColor kTextColor{0xD0, 0xD0, 0xD0};
}  // namespace

CStatusLine::CStatusLine(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    messageTimer_.setSingleShot(true);
    connect(&messageTimer_, &QTimer::timeout, this, [this] { show(stateText_, stateTone_); });
}

QColor CStatusLine::ToneColor(Tone tone)
{
    switch (tone) {
    case Tone::Good: return QColor(0x4C, 0xC3, 0x6A);
    case Tone::Problem: return QColor(0xF0, 0x60, 0x55);
    default: return QColor(0xA0, 0xA0, 0xA0);
    }
}

void CStatusLine::setFontHeight(int height)
{
    fontHeight_ = height;
    update();
}

void CStatusLine::setState(const QString& text, Tone tone)
{
    stateText_ = text;
    stateTone_ = tone;
    if (!messageTimer_.isActive()) show(text, tone);
}

void CStatusLine::showMessage(const QString& text, Tone tone, int ms)
{
    messageTimer_.start(ms);
    show(text, tone);
}

void CStatusLine::show(const QString& text, Tone tone)
{
    shownTone_ = tone;
    // QLabel tells accessibility tools that the name changed.
    setText(text);
    setToolTip(text);
    update();
}

bool CStatusLine::fits(const QString& text) const
{
    return QFontMetrics(SkinFont(fontHeight_)).horizontalAdvance(text) <= width() - kDot - kGap;
}

void CStatusLine::paintEvent(QPaintEvent*)
{
    if (text().isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToneColor(shownTone_));
    p.drawEllipse(QRectF(1, (height() - kDot) / 2.0, kDot, kDot));
    p.setFont(SkinFont(fontHeight_));
    p.setPen(kTextColor);
    const QRect box = rect().adjusted(kDot + kGap, 0, 0, 0);
    DrawTextBox(p, box, text(), TextSingleLine | TextEndEllipsis | TextVCenter | TextNoPrefix);
}

}  // namespace quillet::skin
