#include "skin/controls/CListBoxEx.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "platform/window/messages/MessageWindow.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/SkinScrollBarStyle.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::skin {

class CListBoxEx::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(CListBoxEx* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(list_->viewport()->width(), list_->rowHeight());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect r = option.rect.adjusted(0, 1, 0, -1);
        const QRect frame = r.adjusted(1, 0, -1, 0);
        const bool selected = index.row() == list_->selectionIndex();
        const QColor brush = list_->hasBackgroundBrush() ? list_->backgroundColor() : list_->palette().base().color();
        p->save();
        QColor textColor;
        if (selected) {
            p->fillRect(r, brush);
            p->setPen(QPen(list_->frameColor(), 2));
            p->drawRect(frame.adjusted(1, 1, -1, -1));
            textColor = list_->selectedTextColor();
        } else {
            p->fillRect(r, Qt::black);
            p->fillRect(r, brush);
            p->setPen(QPen(Qt::black, 2));
            p->drawRect(frame.adjusted(1, 1, -1, -1));
            p->setPen(ColorRef(0x1A1A1A));
            p->drawLine(r.left() + 20, r.bottom(), r.right() - 20, r.bottom());
            textColor = list_->textColor();
        }
        if (!(index.flags() & Qt::ItemIsEnabled)) textColor = list_->palette().color(QPalette::Dark);
        p->setPen(textColor);
        p->setFont(SkinFont(19, 400));
        DrawTextBox(*p, r.adjusted(25, 0, 0, 0), index.data().toString(),
                    TextSingleLine | TextVCenter | TextNoPrefix | TextEndEllipsis);
        p->restore();
    }

private:
    CListBoxEx* list_;
};

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new RowDelegate(this));
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ApplySkinScrollBarStyle(verticalScrollBar());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    selectedText_ = palette().highlightedText().color();
    text_ = palette().text().color();
    frame_ = palette().highlight().color();
    // The framed row is the list's selection, however it moves (keys included).
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        selection_ = row;
        viewport()->update();
    });
}

void CListBoxEx::addRow(const QString& text)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, 0);
}

void CListBoxEx::selectRow(int index)
{
    selection_ = index;
    setCurrentRow(index);
    viewport()->update();
}

void CListBoxEx::setFrameColorAndBlackBackground()
{
    frame_ = ColorRef(0x6167FF);
    hasBrush_ = true;
    background_ = Qt::black;
    applyLook();
}

void CListBoxEx::setTallRows()
{
    rowHeight_ = 40;
    doItemsLayout();
    applyLook();
}

void CListBoxEx::setWhiteText()
{
    selectedText_ = Qt::white;
    text_ = Qt::white;
    applyLook();
}

void CListBoxEx::applyLook()
{
    if (hasBrush_) {
        QPalette pal = palette();
        pal.setColor(QPalette::Base, background_);
        setPalette(pal);
    }
    viewport()->update();
}

int CListBoxEx::rowNearest(const QPoint& viewportPoint) const
{
    if (count() == 0) return -1;
    const QModelIndex hit = indexAt(viewportPoint);
    if (hit.isValid()) return hit.row();
    // Below the last row (or above the first): the nearest row.
    const QRect last = visualItemRect(item(count() - 1));
    if (viewportPoint.y() > last.bottom()) return count() - 1;
    const QRect first = visualItemRect(item(verticalScrollBar()->value()));
    if (viewportPoint.y() < first.top()) return verticalScrollBar()->value();
    return qBound(0, verticalScrollBar()->value() + viewportPoint.y() / qMax(1, rowHeight_), count() - 1);
}

void CListBoxEx::mousePressEvent(QMouseEvent* e)
{
    // Only the left button reports a row, so only it may select one: the framed row is
    // always the row the dialog was told about (and acts on with OK).
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    const int row = rowNearest(e->position().toPoint());
    window::MessageWindow::Post(parentWidget(), window::MsgListBoxPress, quint64(qint64(row)), 0);
    QListWidget::mousePressEvent(e);
    // A press beside the rows selects the nearest one, as the reported index says.
    if (row >= 0 && currentRow() != row) setCurrentRow(row);
    viewport()->update();
}

void CListBoxEx::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) QListWidget::mouseReleaseEvent(e);
    else e->accept();
}

void CListBoxEx::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) QListWidget::mouseDoubleClickEvent(e);
    else e->accept();
}

void CListBoxEx::keyPressEvent(QKeyEvent* e)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    // A key that moves the frame reports the row as a press does.
    if (currentRow() != before && currentRow() >= 0)
        window::MessageWindow::Post(parentWidget(), window::MsgListBoxPress, quint64(qint64(currentRow())), 0);
}

void CListBoxEx::wheelEvent(QWheelEvent* e)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (e->angleDelta().y() > 0 ? -1 : 1));
    e->accept();
}

}  // namespace quillet::skin
