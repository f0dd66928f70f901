#include "skin/controls/CSkinScrollBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/window/messages/Messages.h"

namespace quillet::skin {

ScrollBarGeometry ScrollBarGeometry::Compute(int len, int cell, int minimum, int maximum, int page, int position)
{
    ScrollBarGeometry g;
    if (len < 2 * cell) {
        g.arrow = len / 2;
        return g;
    }
    g.arrow = cell;
    g.track = qMax(0, len - 2 * cell);
    const int rangeSize = maximum - minimum + 1;
    const int free = rangeSize - qMax(page, 1);
    if (free <= 0) {
        g.thumbOffset = g.track / 2;
        return g;
    }
    if (g.track <= 11) {
        // Too short to show a thumb; its place still splits the track into page up and down.
        g.thumbOffset = int(qint64(g.track) * (position - minimum) / free);
        return g;
    }
    g.thumbLength = qMax(12, int(qint64(page) * g.track / rangeSize));
    g.thumbLength = qMin(g.thumbLength, g.track);
    g.thumbOffset = int(qint64(g.track - g.thumbLength) * (position - minimum) / free);
    return g;
}

ScrollBarGeometry::Hit ScrollBarGeometry::hitAt(int along) const
{
    if (along < 0) return Nowhere;
    if (along < arrow) return FirstArrow;
    const int t = along - arrow;
    if (t >= track) return along < 2 * arrow + track ? LastArrow : Nowhere;
    if (thumbLength == 0) return t < thumbOffset ? TrackBefore : TrackAfter;
    if (t < thumbOffset) return TrackBefore;
    if (t < thumbOffset + thumbLength) return Thumb;
    return TrackAfter;
}

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : MessageWindow(parent), orientation_(orientation)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void CSkinScrollBar::setBitmap(const QImage& bitmap)
{
    bitmap_ = bitmap;
    cell_ = QSize(bitmap.width() / 9, bitmap.height() / 3);
    if (orientation_ == Qt::Vertical) resize(cell_.width(), height());
    else resize(width(), cell_.height());
    update();
}

void CSkinScrollBar::setRange(int minimum, int maximum, int page)
{
    minimum_ = minimum;
    maximum_ = qMax(minimum, maximum);
    page_ = qMax(1, page);
    position_ = qBound(minimum_, position_, maximum_);
    update();
}

void CSkinScrollBar::setPosition(int position)
{
    position_ = qBound(minimum_, position, maximum_);
    update();
}

int CSkinScrollBar::length() const { return orientation_ == Qt::Vertical ? height() : width(); }

int CSkinScrollBar::along(const QPoint& p) const { return orientation_ == Qt::Vertical ? p.y() : p.x(); }

ScrollBarGeometry CSkinScrollBar::geometryNow() const
{
    const int cell = orientation_ == Qt::Vertical ? cell_.height() : cell_.width();
    const int free = maximum_ - minimum_ + 1 - page_;
    const int pos = dragging_ ? dragPosition_ : position_;
    return ScrollBarGeometry::Compute(length(), cell, minimum_, free > 0 ? maximum_ : minimum_, page_, pos);
}

void CSkinScrollBar::notify(quint16 code, int position)
{
    const quint32 msg = orientation_ == Qt::Vertical ? window::MsgVScroll : window::MsgHScroll;
    Send(parentWidget(), msg, window::MakeParam(code, quint16(position)), Handle(this));
}

void CSkinScrollBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (bitmap_.isNull() || cell_.isEmpty()) return;
    const ScrollBarGeometry g = geometryNow();
    const bool vertical = orientation_ == Qt::Vertical;
    auto cellRect = [&](int column, int row) {
        return QRect(column * cell_.width(), row * cell_.height(), cell_.width(), cell_.height());
    };
    auto partRect = [&](int start, int len) {
        return vertical ? QRect(0, start, width(), len) : QRect(start, 0, len, height());
    };
    auto rowFor = [&](int part) { return pressed_ == part ? 2 : hovered_ == part ? 1 : 0; };
    // Columns 0-3 hold the vertical parts, 4-7 the same parts of a horizontal bar.
    const int first = vertical ? 0 : 4;
    const int trackColumn = first + 3;
    // Track tiled, then arrows and thumb.
    const QRect track = partRect(g.arrow, g.track);
    for (int s = 0; s < g.track; s += vertical ? cell_.height() : cell_.width()) {
        const QRect piece = vertical ? QRect(0, track.top() + s, width(), qMin(cell_.height(), g.track - s))
                                     : QRect(track.left() + s, 0, qMin(cell_.width(), g.track - s), height());
        p.drawImage(piece, bitmap_, QRect(cellRect(trackColumn, 0).topLeft(), piece.size()));
    }
    p.drawImage(partRect(0, g.arrow), bitmap_, cellRect(first, rowFor(ScrollBarGeometry::FirstArrow)));
    p.drawImage(partRect(g.arrow + g.track, g.arrow), bitmap_,
                cellRect(first + 1, rowFor(ScrollBarGeometry::LastArrow)));
    if (g.thumbLength > 0)
        p.drawImage(partRect(g.arrow + g.thumbOffset, g.thumbLength), bitmap_,
                    cellRect(first + 2, rowFor(ScrollBarGeometry::Thumb)));
}

bool CSkinScrollBar::repeatShouldStop() const
{
    if (pressed_ == ScrollBarGeometry::FirstArrow) return position_ <= minimum_;
    if (pressed_ == ScrollBarGeometry::LastArrow) return position_ >= maximum_ - page_ + 1 || position_ >= maximum_;
    if (pressed_ == ScrollBarGeometry::TrackBefore || pressed_ == ScrollBarGeometry::TrackAfter)
        return geometryNow().hitAt(along(lastPointer_)) == ScrollBarGeometry::Thumb;
    return true;
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    lastPointer_ = e->position().toPoint();
    const ScrollBarGeometry g = geometryNow();
    const auto hit = g.hitAt(along(lastPointer_));
    if (hit == ScrollBarGeometry::Nowhere) return;
    pressed_ = hit;
    if (hit == ScrollBarGeometry::Thumb) {
        dragging_ = true;
        dragPosition_ = position_;
        dragGrab_ = along(lastPointer_) - g.arrow - g.thumbOffset;
    } else {
        notify(quint16(hit));
        setTimer(kRepeatTimer, kFirstDelayMs);
    }
    update();
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* e)
{
    lastPointer_ = e->position().toPoint();
    if (!dragging_) {
        const int hit = geometryNow().hitAt(along(lastPointer_));
        if (hit != hovered_) {
            hovered_ = hit;
            update();
        }
        return;
    }
    const ScrollBarGeometry g = ScrollBarGeometry::Compute(
        length(), orientation_ == Qt::Vertical ? cell_.height() : cell_.width(), minimum_, maximum_, page_, position_);
    const int room = g.track - g.thumbLength;
    const int free = maximum_ - minimum_ + 1 - page_;
    if (room <= 0 || free <= 0) return;
    const int offset = qBound(0, along(lastPointer_) - g.arrow - dragGrab_, room);
    const int pos = minimum_ + (offset * free + room / 2) / room;
    if (pos != dragPosition_) {
        dragPosition_ = pos;
        notify(window::ScrollThumbTrack, pos);
        update();
    }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    killTimer(kRepeatTimer);
    if (dragging_) {
        dragging_ = false;
        notify(window::ScrollThumbPosition, dragPosition_);
    }
    pressed_ = ScrollBarGeometry::Nowhere;
    update();
}

void CSkinScrollBar::leaveEvent(QEvent*)
{
    hovered_ = ScrollBarGeometry::Nowhere;
    update();
}

void CSkinScrollBar::onTimer(int id)
{
    if (id != kRepeatTimer) return;
    if (pressed_ == ScrollBarGeometry::Nowhere || repeatShouldStop()) {
        killTimer(kRepeatTimer);
        return;
    }
    notify(quint16(pressed_));
    setTimer(kRepeatTimer, kRepeatMs);
}

}  // namespace quillet::skin
