#pragma once
// The name list of the selection dialogs: owner-drawn rows, a left press reports the row
// under the pointer to the parent (0x3420) before the row is selected; other buttons select
// nothing, and a key that moves the selection reports the new row the same way.

#include <QColor>
#include <QListWidget>

namespace quillet::skin {

class CListBoxEx : public QListWidget {
    Q_OBJECT
public:
    explicit CListBoxEx(QWidget* parent = nullptr);

    void addRow(const QString& text);
    void selectRow(int index);
    int selectionIndex() const { return selection_; }

    // The selection dialogs' look, one call each.
    void setFrameColorAndBlackBackground();
    void setTallRows();          // row height 40
    void setWhiteText();

    int rowHeight() const { return rowHeight_; }
    QColor selectedTextColor() const { return selectedText_; }
    QColor textColor() const { return text_; }
    QColor frameColor() const { return frame_; }
    bool hasBackgroundBrush() const { return hasBrush_; }
    QColor backgroundColor() const { return background_; }

    // The row whose rectangle is nearest to a point of the viewport; -1 for an empty list.
    int rowNearest(const QPoint& viewportPoint) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    class RowDelegate;
    void applyLook();

    int rowHeight_ = 20;
    int selection_ = -1;
    QColor selectedText_, text_, frame_;
    QColor background_ = Qt::black;
    bool hasBrush_ = false;
};

}  // namespace quillet::skin
