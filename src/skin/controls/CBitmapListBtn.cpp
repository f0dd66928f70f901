#include "skin/controls/CBitmapListBtn.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/window/messages/Messages.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::skin {

CBitmapListBtn::CBitmapListBtn(QWidget* parent) : CBitmapBtnEx(parent) {}

int CBitmapListBtn::LocaleFontHeight(int requested, const QLocale& system)
{
    switch (system.language()) {
    case QLocale::Arabic: return 23;
    case QLocale::Japanese: return 17;
    default: return requested;
    }
}

void CBitmapListBtn::setSubMenuMarker(bool on)
{
    if (on == subMenuMarker_) return;
    subMenuMarker_ = on;
    update();
}

void CBitmapListBtn::paintLabel(QPainter& p, Face face)
{
    CBitmapBtnEx::paintLabel(p, face);
    if (!subMenuMarker_) return;
    // A chevron in the label's colour, as desktop menus mark an entry that opens a sub-menu.
    const int h = qMax(4, height() / 5);
    const int x = width() - 10 - h / 2;
    const int y = height() / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(labelColor(face), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(x, y - h), QPoint(x + h, y), QPoint(x, y + h)}));
    p.restore();
}

QFont CBitmapListBtn::labelFont() const { return SkinFont(LocaleFontHeight(fontHeight_), weight_); }

void CBitmapListBtn::wheelEvent(QWheelEvent* e)
{
    const quint16 code = e->angleDelta().y() > 0 ? window::ScrollLineUp : window::ScrollLineDown;
    Send(parentWidget(), window::MsgVScroll, code, 0);
    e->accept();
}

void CBitmapListBtn::mouseMoveEvent(QMouseEvent* e)
{
    CBitmapBtnEx::mouseMoveEvent(e);
    if (QWidget* parent = parentWidget()) {
        const QPointF at = mapTo(parent, e->position().toPoint());
        QMouseEvent forwarded(QEvent::MouseMove, at, e->globalPosition(), e->button(), e->buttons(),
                              e->modifiers());
        QCoreApplication::sendEvent(parent, &forwarded);
    }
}

}  // namespace quillet::skin
