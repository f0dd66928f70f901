#pragma once
// The menu's scroll bar, drawn from a skin bitmap of 9 x 3 cells (columns: first arrow,
// last arrow, thumb, track, plus 4 for a horizontal bar; rows: normal, under the pointer,
// pressed).

#include <QImage>

#include "platform/window/messages/MessageWindow.h"

namespace quillet::skin {

// Where the parts of a bar lie along its axis.
struct ScrollBarGeometry {
    enum Hit { FirstArrow = 0, LastArrow = 1, TrackBefore = 2, TrackAfter = 3, Thumb = 5, Nowhere = -1 };

    int arrow = 0;         // length of each arrow
    int track = 0;         // length between the arrows
    int thumbLength = 0;   // 0: no thumb
    int thumbOffset = 0;   // from the start of the track

    // len: bar length; cell: cell size along the axis; range min..max with page visible rows.
    static ScrollBarGeometry Compute(int len, int cell, int minimum, int maximum, int page, int position);
    Hit hitAt(int along) const;
};

class CSkinScrollBar : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr int kRepeatTimer = 1;
    static constexpr int kFirstDelayMs = 500;
    static constexpr int kRepeatMs = 100;

    explicit CSkinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setBitmap(const QImage& bitmap);
    void setRange(int minimum, int maximum, int page);
    void setPosition(int position);
    int position() const { return position_; }
    ScrollBarGeometry geometryNow() const;
    int pressedPart() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void onTimer(int id) override;

private:
    int along(const QPoint& p) const;
    int length() const;
    void notify(quint16 code, int position = 0);
    bool repeatShouldStop() const;

    Qt::Orientation orientation_;
    QImage bitmap_;
    QSize cell_;
    int minimum_ = 0, maximum_ = 0, page_ = 1, position_ = 0;
    int pressed_ = ScrollBarGeometry::Nowhere;
    int hovered_ = ScrollBarGeometry::Nowhere;
    bool dragging_ = false;
    int dragPosition_ = 0;
    int dragGrab_ = 0;
    QPoint lastPointer_;
};

}  // namespace quillet::skin
