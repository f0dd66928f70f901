#include "macro/windows/CListBoxMacro.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "macro/MacroEventName.h"
#include "platform/window/messages/MessageWindow.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::macro {

using namespace quillet::skin;

namespace {
constexpr int kRowHeight = 30;
const QColor kRowColor(30, 29, 27);
const QColor kHighlight(244, 32, 24);
const QColor kTextColor(253, 253, 253);
const QColor kSeparator(26, 26, 26);
}  // namespace

class CListBoxMacro::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(CListBoxMacro* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(list_->viewport()->width(), kRowHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const int row = index.row();
        const bool lit = row == list_->currentRow() || row == list_->hoverRow();
        p->save();
        p->fillRect(r, lit ? kHighlight : kRowColor);
        const int kind = index.data(Qt::UserRole).toInt();
        const QImage* picture = kind == KindPress ? &list_->press_
                                : kind == KindRelease ? &list_->release_
                                : kind == KindDelay ? &list_->delay_ : nullptr;
        const QSize icon = list_->iconSize_;
        if (picture && !picture->isNull()) p->drawImage(QRect(r.left() + 20, r.top() + 8, icon.width(), icon.height()), *picture);
        const QString text = index.data().toString();
        const bool enabled = list_->isEnabled() && (index.flags() & Qt::ItemIsEnabled);
        p->setPen(enabled ? kTextColor : list_->palette().color(QPalette::Disabled, QPalette::Text));
        p->setFont(SkinFont(17, 400));
        const int textLeft = r.left() + 20 + icon.width() + 8;
        DrawTextBox(*p, QRect(textLeft, r.top() + 6, r.right() - textLeft, r.height() - 6), text,
                    TextSingleLine | TextNoPrefix | TextEndEllipsis);
        if (!text.isEmpty()) {
            p->setPen(kSeparator);
            p->drawLine(r.left() + 20, r.bottom(), r.right() - 20, r.bottom());
        }
        p->restore();
    }

private:
    CListBoxMacro* list_;
};

CListBoxMacro::CListBoxMacro(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new RowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::black);
    setPalette(pal);
    LoadAlphaPicture(SkinFilePath("skins/icon_press.png"), press_);
    LoadAlphaPicture(SkinFilePath("skins/icon_release.png"), release_);
    LoadAlphaPicture(SkinFilePath("skins/icon_delay.png"), delay_);
    connect(this, &QListWidget::currentRowChanged, this, [this] { viewport()->update(); });
}

void CListBoxMacro::addRow(const QString& text, int kind)
{
    insertRowAt(count(), text, kind);
}

void CListBoxMacro::showEvents(const MacroEventArray& events, int count, std::string_view delayPrefix,
                               std::string_view delaySuffix)
{
    deleteAllRows();
    for (int i = 0; i < count && i < int(events.size()); ++i) {
        const MacroEvent& e = events[size_t(i)];
        if (e.code == event_code::kDelay)
            addRow(skin::ToQString(DelayRowText(delayPrefix, e.value, delaySuffix)), KindDelay);
        else
            addRow(skin::ToQString(MacroEventName(e.code)), (e.value & 1) ? KindPress : KindRelease);
    }
    if (count == 0) addRow(QString(), KindEmpty);
}

void CListBoxMacro::insertRowAt(int index, const QString& text, int kind)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, kind);
    // A press and its release show the same key with a different mark: a screen reader says which.
    if (kind == KindPress || kind == KindRelease) {
        const QString pattern =
            skin::ToQString(skin::ReadSkinValue("ACCESS_NAME", kind == KindPress ? "MACRO_PRESS" : "MACRO_RELEASE"));
        if (pattern.contains(QLatin1String("%1"))) item->setData(Qt::AccessibleTextRole, pattern.arg(text));
    }
    insertItem(index, item);
}

void CListBoxMacro::deleteRow(int index)
{
    if (index < 0 || index >= count()) return;
    const int selected = currentRow();
    delete takeItem(index);
    if (selected >= 0) setCurrentRow(qMin(selected, count() - 1));
}

void CListBoxMacro::deleteAllRows()
{
    clear();
    hover_ = -1;
}

int CListBoxMacro::rowKind(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

void CListBoxMacro::setIconSize(const QSize& size)
{
    iconSize_ = size;
    viewport()->update();
}

void CListBoxMacro::setHover(int row)
{
    if (row == hover_) return;
    hover_ = row;
    viewport()->update();
}

void CListBoxMacro::report(int row)
{
    window::MessageWindow::Post(parentWidget(), MsgEventListClick, quint64(qint64(row)), 0);
}

void CListBoxMacro::mousePressEvent(QMouseEvent* e)
{
    QListWidget::mousePressEvent(e);
    const QModelIndex hit = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && hit.isValid()) report(hit.row());
}

void CListBoxMacro::mouseMoveEvent(QMouseEvent* e)
{
    const QModelIndex hit = indexAt(e->position().toPoint());
    setHover(hit.isValid() ? hit.row() : -1);
    QListWidget::mouseMoveEvent(e);
}

void CListBoxMacro::leaveEvent(QEvent* e)
{
    setHover(-1);
    QListWidget::leaveEvent(e);
}

void CListBoxMacro::keyPressEvent(QKeyEvent* e)
{
    // Up and Down move the selection when released.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) return;
    QListWidget::keyPressEvent(e);
}

void CListBoxMacro::keyReleaseEvent(QKeyEvent* e)
{
    const int row = currentRow();
    int next = row;
    if (e->key() == Qt::Key_Up && row > 0) next = row - 1;
    else if (e->key() == Qt::Key_Down && row >= 0 && row + 1 < count()) next = row + 1;
    if (next != row) {
        setCurrentRow(next);
        report(next);
    }
    QListWidget::keyReleaseEvent(e);
}

void CListBoxMacro::wheelEvent(QWheelEvent* e)
{
    QListWidget::wheelEvent(e);
    viewport()->update();
}

}  // namespace quillet::macro
