#include "macro/windows/CListBoxMacroName.h"

#include "macro/windows/AccessibleNameList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/window/messages/Messages.h"
#include "skin/controls/CBtnMenu.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/FocusMark.h"
#include "skin/controls/MenuPick.h"
#include "skin/controls/SkinScrollBarStyle.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::macro {

using namespace quillet::skin;
using namespace quillet::window;

namespace {
constexpr int kButtonIdBase = 100;
constexpr int kButtonTop = 9;
constexpr int kBarWidth = skin::kListScrollBarWidth;
const QColor kFrame(255, 103, 97);
const QColor kSeparator(26, 26, 26);
const QColor kMarkColor(135, 135, 135);
}  // namespace

CListBoxMacroName::CListBoxMacroName(QWidget* parent) : MessageWindow(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    AccessibleNameList::Register();
    bar_ = new QScrollBar(Qt::Vertical, this);
    ApplySkinScrollBarStyle(bar_);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        first_ = v;
        placeButtons();
        update();
    });
}

CListBoxMacroName::~CListBoxMacroName()
{
    closeCommandMenu();
}

int CListBoxMacroName::MarkNumber(int mark)
{
    // The order in which the mouse picture numbers its buttons; the eighth keeps its own number.
    static constexpr int kShown[] = {0, 1, 2, 3, 6, 4, 5, 7, 8};
    return mark >= 1 && mark <= 8 ? kShown[mark] : mark;
}

void CListBoxMacroName::addRow(const QString& text)
{
    Row row;
    row.text = text;
    row.button = new CPngListBtn(this);
    row.button->setControlId(kButtonIdBase + int(rows_.size()));
    row.button->setAccessibleName(text);
    // The keyboard selects rows with the arrows and uses the panel's commands instead.
    row.button->setFocusPolicy(Qt::NoFocus);
    row.button->setStatePictures(buttonPictures_.normal, buttonPictures_.over, buttonPictures_.down,
                                 buttonPictures_.disabled);
    rows_.push_back(row);
    placeButtons();
    update();
}

void CListBoxMacroName::deleteAllRows()
{
    closeCommandMenu();
    for (Row& r : rows_) delete r.button;
    rows_.clear();
    selected_ = hover_ = -1;
    first_ = 0;
    placeButtons();
    update();
}

QString CListBoxMacroName::rowText(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[size_t(row)].text : QString();
}

void CListBoxMacroName::setUseMark(int row, int mark)
{
    if (row < 0 || row >= rowCount()) return;
    rows_[size_t(row)].mark = mark;
    update();
}

int CListBoxMacroName::useMark(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[size_t(row)].mark : -1;
}

void CListBoxMacroName::selectRow(int row)
{
    selected_ = row >= 0 && row < rowCount() ? row : -1;
    if (selected_ >= 0) scrollToRow(selected_);
    update();
}

int CListBoxMacroName::visibleRows() const
{
    return qMax(1, height() / kRowHeight);
}

void CListBoxMacroName::scrollToRow(int row)
{
    if (row < first_) bar_->setValue(row);
    else if (row >= first_ + visibleRows()) bar_->setValue(row - visibleRows() + 1);
}

void CListBoxMacroName::setRowButtonPictures(const ButtonPictures& pictures)
{
    buttonPictures_ = pictures;
    for (Row& r : rows_)
        r.button->setStatePictures(pictures.normal, pictures.over, pictures.down, pictures.disabled);
    placeButtons();
}

void CListBoxMacroName::setBackground(const QImage& background, const QPoint& offset)
{
    background_ = background;
    offset_ = offset;
    update();
}

CPngListBtn* CListBoxMacroName::rowButton(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[size_t(row)].button : nullptr;
}

void CListBoxMacroName::placeButtons()
{
    const int shown = visibleRows();
    const bool scrolls = rowCount() > shown;
    bar_->setRange(0, qMax(0, rowCount() - shown));
    bar_->setPageStep(shown);
    bar_->setGeometry(width() - kBarWidth, 0, kBarWidth, height());
    bar_->setVisible(scrolls);
    first_ = bar_->value();
    // The skin's rows are narrower than the classic 359 px offset: the button sits at the row's right edge.
    const QSize size = buttonPictures_.size.isEmpty() ? QSize(28, 24) : buttonPictures_.size;
    const int x = width() - kBarWidth - 4 - size.width();
    for (int i = 0; i < rowCount(); ++i) {
        CPngListBtn* b = rows_[size_t(i)].button;
        const int visibleIndex = i - first_;
        b->setGeometry(x, visibleIndex * kRowHeight + kButtonTop, size.width(), size.height());
        b->setVisible(visibleIndex >= 0 && visibleIndex < shown);
        QImage backdrop;
        CropBitmap(backdrop, background_, b->geometry().translated(offset_));
        b->setBackdrop(backdrop);
    }
}

int CListBoxMacroName::rowAt(const QPoint& p) const
{
    if (p.y() < 0) return -1;
    const int row = first_ + p.y() / kRowHeight;
    return row < rowCount() ? row : -1;
}

void CListBoxMacroName::notifyOwner(quint32 msg, int row, int command)
{
    Post(parentWidget(), msg, quint64(qint64(row)), command);
}

void CListBoxMacroName::openCommandMenu(int row)
{
    closeCommandMenu();
    CPngListBtn* button = rowButton(row);
    if (!button) return;
    menuRow_ = row;
    auto* menu = new CBtnMenu(this);
    menu->loadPictures(SkinFilePath("Skins/Menu/Profile_Edit_menu_normal.jpg"),
                       SkinFilePath("Skins/Menu/Profile_Edit_menu_over.jpg"));
    menu->setRowHeight(24);
    menu->setLabelPlacement(0, 5);
    for (int code : {kCommandEdit, kCommandExport, kCommandDelete})
        menu->addEntry(ToQString(FunctionText(quint32(code))), quint32(code));
    menu_ = menu;
    menu->popup(skin::GlobalRect(button), skin::MenuSide::Below);
}

void CListBoxMacroName::closeCommandMenu()
{
    if (menu_) delete menu_.data();
    menu_ = nullptr;
}

qint64 CListBoxMacroName::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    if (msg == MsgCommand && HighWord(wParam) == NotifyClicked && LowWord(wParam) >= kButtonIdBase) {
        // A click on a row's button while the menu is open only closes it.
        if (menu_) {
            closeCommandMenu();
            return 0;
        }
        const int row = LowWord(wParam) - kButtonIdBase;
        if (row < rowCount()) openCommandMenu(row);
        return 0;
    }
    if (msg == MsgMenuPick) {
        const int row = menuRow_;
        const int command = skin::MenuPick::Of(wParam, lParam).id;
        closeCommandMenu();
        if (row >= 0 && row < rowCount()) notifyOwner(MsgListRowCommand, row, command);
        return 0;
    }
    return MessageWindow::onMessage(msg, wParam, lParam);
}

void CListBoxMacroName::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), Qt::black);
    else p.drawImage(QPoint(0, 0), background_, QRect(offset_, size()));
    p.setFont(SkinFont(19, 400));
    const int right = width() - kBarWidth;
    for (int i = first_; i < rowCount() && (i - first_) * kRowHeight < height(); ++i) {
        const Row& row = rows_[size_t(i)];
        const QRect r(0, (i - first_) * kRowHeight, right, kRowHeight);
        // The classic layout gives names up to x = 280 (200 when marked) in a 359-pixel row;
        // keep the same proportions in this list's width.
        const int nameEnd = row.mark ? r.width() * 200 / 359 : r.width() * 280 / 359;
        p.setPen(Qt::white);
        DrawTextBox(p, QRect(r.left() + 20, r.top() + 12, nameEnd - 20, r.height() - 12), row.text,
                    TextSingleLine | TextNoPrefix | TextEndEllipsis);
        if (row.mark) {
            p.setPen(kMarkColor);
            DrawTextBox(p, QRect(nameEnd, r.top() + 12, 40, r.height() - 12), QString::number(MarkNumber(row.mark)),
                        TextSingleLine | TextNoPrefix);
        }
        if (i == selected_) {
            p.setPen(QPen(kFrame, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
        p.setPen(kSeparator);
        p.drawLine(r.left() + 10, r.bottom(), r.right() - 10, r.bottom());
    }
    if (focusMark_ && hasFocus()) PaintFocusMark(p, QRect(0, 0, right, height()));
}

void CListBoxMacroName::focusInEvent(QFocusEvent* e)
{
    focusMark_ = e->reason() != Qt::MouseFocusReason;
    update();
}

void CListBoxMacroName::focusOutEvent(QFocusEvent*)
{
    update();
}

void CListBoxMacroName::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton) return;
    const int row = rowAt(e->position().toPoint());
    if (row < 0) return;
    closeCommandMenu();
    selectRow(row);
    notifyOwner(MsgListRowClick, row);
}

void CListBoxMacroName::mouseDoubleClickEvent(QMouseEvent* e)
{
    const int row = rowAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && row >= 0) notifyOwner(MsgListRowDoubleClick, row);
}

void CListBoxMacroName::setHover(int row)
{
    if (row == hover_) return;
    hover_ = row;
    update();
}

void CListBoxMacroName::mouseMoveEvent(QMouseEvent* e)
{
    setHover(rowAt(e->position().toPoint()));
}

void CListBoxMacroName::leaveEvent(QEvent*)
{
    // Moving onto the hovered row's own button keeps the hover.
    CPngListBtn* b = rowButton(hover_);
    if (b && b->underMouse()) return;
    setHover(-1);
}

void CListBoxMacroName::keyPressEvent(QKeyEvent* e)
{
    // Enter, Space or the menu key open the selected row's menu, as its row button does.
    const bool menuKey = e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
    if (!IsActivationKey(e) && !menuKey) {
        MessageWindow::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!e->isAutoRepeat() && selected_ >= 0 && selected_ < rowCount()) {
        scrollToRow(selected_);
        openCommandMenu(selected_);
    }
}

void CListBoxMacroName::keyReleaseEvent(QKeyEvent* e)
{
    int next = selected_;
    if (e->key() == Qt::Key_Down && selected_ < 0 && rowCount() > 0) next = 0;
    else if (e->key() == Qt::Key_Up && selected_ > 0) next = selected_ - 1;
    else if (e->key() == Qt::Key_Down && selected_ >= 0 && selected_ + 1 < rowCount()) next = selected_ + 1;
    if (next == selected_) return;
    selectRow(next);
    notifyOwner(MsgListRowClick, next);
}

void CListBoxMacroName::wheelEvent(QWheelEvent* e)
{
    bar_->setValue(bar_->value() + (e->angleDelta().y() > 0 ? -1 : 1));
    e->accept();
}

void CListBoxMacroName::resizeEvent(QResizeEvent*)
{
    placeButtons();
}

}  // namespace quillet::macro
