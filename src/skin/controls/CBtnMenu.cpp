#include "skin/controls/CBtnMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/window/messages/Messages.h"
#include "skin/controls/AccessibleSkinMenu.h"
#include "skin/controls/CBitmapListBtn.h"
#include "skin/controls/CSkinScrollBar.h"
#include "skin/controls/MenuPick.h"
#include "skin/controls/MenuPicture.h"
#include "skin/controls/MenuRows.h"
#include "skin/picture/Picture.h"

namespace quillet::skin {

using namespace quillet::window;

namespace {

// A borderless window placed at a screen point that never takes the focus: a tool tip type
// window is positioned by the program on X11 and becomes a grab-less popup beside its parent
// on Wayland, where ordinary top-level windows cannot be placed.
constexpr Qt::WindowFlags kMenuWindowFlags =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

constexpr int kBarCell = kMenuBarCell;

}  // namespace

CBtnMenu::CBtnMenu(QWidget* owner, quint16 menuId, CBtnMenu* parentMenu)
    : MessageWindow(parentMenu ? static_cast<QWidget*>(parentMenu) : owner,
                    kMenuWindowFlags),
      owner_(owner), parentMenu_(parentMenu), menuId_(menuId)
{
    AccessibleSkinMenu::Register();
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

CBtnMenu::~CBtnMenu()
{
    closeSubMenu();
    // The focus never left the control that opened the menu: a screen reader hears it again.
    if (!parentMenu_ && isVisible()) AccessibleSkinMenu::ReportFocus(QApplication::focusWidget());
}

void CBtnMenu::setPictures(const QImage& normal, const QImage& over)
{
    normal_ = normal;
    over_ = over;
}

bool CBtnMenu::loadPictures(const QString& normalPath, const QString& overPath)
{
    const bool a = LoadPictureFile(normalPath, normal_);
    const bool b = LoadPictureFile(overPath, over_);
    return a && b;
}

void CBtnMenu::setLabelPlacement(int alignment, int leftMargin)
{
    labelAlignment_ = alignment;
    labelMargin_ = leftMargin;
}

int CBtnMenu::addEntry(const QString& text, quint32 id, bool enabled) { return model_.add(text, id, enabled); }

void CBtnMenu::addSubEntry(int index, const QString& text, quint32 id, bool enabled)
{
    model_.addSub(index, text, id, enabled);
}

void CBtnMenu::setEntrySpokenName(int index, const QString& text) { model_.setSpoken(index, text); }

int CBtnMenu::shownRows() const { return qMin(visibleRows_, int(model_.items.size())); }

int CBtnMenu::menuHeight() const { return shownRows() * rowHeight_ + 2 * arrowHeight(); }

CBitmapListBtn* CBtnMenu::row(int visibleIndex) const
{
    return visibleIndex >= 0 && visibleIndex < rows_.size() ? rows_[visibleIndex] : nullptr;
}

void CBtnMenu::build()
{
    qDeleteAll(rows_);
    rows_.clear();
    delete arrowUp_;
    delete arrowDown_;
    delete bar_;
    arrowUp_ = arrowDown_ = nullptr;
    bar_ = nullptr;

    const int total = menuHeight();
    fittedNormal_ = FitMenuPicture(normal_, total, rowHeight_);
    fittedOver_ = FitMenuPicture(over_, total, rowHeight_);
    const int w = normal_.isNull() ? 160 : normal_.width();
    resize(w, qMax(total, 1));

    const int top = arrowHeight();
    if (scrolls()) {
        arrowUp_ = new CBitmapBtn(this);
        arrowUp_->setControlId(kArrowUpId);
        arrowUp_->setGeometry(0, 0, w, rowHeight_);
        arrowUp_->setLabel(QStringLiteral("\u25B2"));
        arrowUp_->setAlignment(1);
        arrowUp_->setFocusPolicy(Qt::NoFocus);
        arrowDown_ = new CBitmapBtn(this);
        arrowDown_->setControlId(kArrowDownId);
        arrowDown_->setGeometry(0, total - rowHeight_, w, rowHeight_);
        arrowDown_->setLabel(QStringLiteral("\u25BC"));
        arrowDown_->setAlignment(1);
        arrowDown_->setFocusPolicy(Qt::NoFocus);
        bar_ = new CSkinScrollBar(Qt::Vertical, this);
        bar_->setGeometry(w - kBarCell, top, kBarCell, shownRows() * rowHeight_);
        bar_->setBitmap(MenuScrollBarCells());
        bar_->setRange(0, int(model_.items.size()) - 1, shownRows());
        bar_->setPosition(first_);
        bar_->show();
    }
    const int rowWidth = bar_ ? w - kBarCell : w;
    rows_ = MakeMenuRows(this, shownRows(), top, rowWidth, {rowHeight_, labelHeight_, labelAlignment_, labelMargin_},
                         fittedNormal_, fittedOver_);
    refreshRows();
}

void CBtnMenu::refreshRows()
{
    ShowMenuEntries(rows_, model_, first_);
    showKeyEntry();
}

void CBtnMenu::popup(const QPoint& anchor) { popup(QRect(anchor, QSize(0, 0)), MenuSide::Right); }

void CBtnMenu::popup(const QRect& anchor, MenuSide side)
{
    build();
    move(PlaceMenu(anchor, size(), MenuArea(anchor, parentWidget()), side));
    show();
    raise();
    // Opened: a screen reader says so, and reads the entries as the keys move. Unnamed, the
    // menu is named after the control that opened it (what it is for, else its label).
    if (accessibleName().isEmpty() && !parentMenu_) {
        if (const QWidget* opener = QApplication::focusWidget())
            setAccessibleName(opener->accessibleDescription().isEmpty() ? opener->accessibleName()
                                                                        : opener->accessibleDescription());
    } else if (accessibleName().isEmpty() && parentMenu_ && parentMenu_->childEntry_ >= 0) {
        setAccessibleName(parentMenu_->model_.items[std::size_t(parentMenu_->childEntry_)].text);
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::PopupMenuStart);
        QAccessible::updateAccessibility(&event);
    }
    AccessibleSkinMenu::ReportFocus(this);
}

void CBtnMenu::hideEvent(QHideEvent* e)
{
    MessageWindow::hideEvent(e);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::PopupMenuEnd);
        QAccessible::updateAccessibility(&event);
    }
    if (!parentMenu_) AccessibleSkinMenu::ReportFocus(QApplication::focusWidget());
}

void CBtnMenu::scrollBy(int rows) { scrollTo(first_ + rows); }

void CBtnMenu::scrollTo(int first)
{
    const int last = qMax(0, int(model_.items.size()) - shownRows());
    const int next = qBound(0, first, last);
    if (next == first_) return;
    closeSubMenu();
    first_ = next;
    if (bar_) bar_->setPosition(first_);
    refreshRows();
}

void CBtnMenu::closeSubMenu()
{
    if (childEntry_ >= 0 && childEntry_ < int(model_.items.size())) {
        model_.items[std::size_t(childEntry_)].subMenuOpen = false;
        if (CBitmapListBtn* r = row(childEntry_ - first_)) r->setSubMenuOpen(false);
    }
    childEntry_ = -1;
    keysInChild_ = false;
    if (child_) {
        // Possibly called from an event of the child itself: it goes when the event is done.
        child_->hide();
        child_->deleteLater();
    }
    child_ = nullptr;
}

void CBtnMenu::openSubMenuFor(int entryIndex)
{
    if (entryIndex == childEntry_ && child_) return;
    closeSubMenu();
    if (entryIndex < 0 || entryIndex >= int(model_.items.size())) return;
    BMPMENUINFO& e = model_.items[std::size_t(entryIndex)];
    if (!e.hasSubMenu || !e.enabled) return;

    auto* child = new CBtnMenu(this, quint16(entryIndex), this);
    child->setPictures(normal_, over_);
    child->setRowHeight(rowHeight_);
    child->setVisibleRows(visibleRows_);
    child->setLabelHeight(labelHeight_);
    child->setLabelPlacement(labelAlignment_, labelMargin_);
    for (const BMPMENUINFO& s : e.subEntries) child->addEntry(s.text, s.id, s.enabled);

    // Beside its row; the child's own popup keeps it on the screen.
    const int visibleIndex = entryIndex - first_;
    const QRect rowOnScreen(mapToGlobal(QPoint(0, arrowHeight() + visibleIndex * rowHeight_)), QSize(width(), rowHeight_));

    e.subMenuOpen = true;
    if (CBitmapListBtn* r = row(visibleIndex)) r->setSubMenuOpen(true);
    childEntry_ = entryIndex;
    child_ = child;
    child->popup(rowOnScreen, MenuSide::Right);
}

void CBtnMenu::pick(int entryIndex)
{
    if (entryIndex < 0 || entryIndex >= int(model_.items.size())) return;
    const BMPMENUINFO& e = model_.items[std::size_t(entryIndex)];
    if (!e.enabled || e.hasSubMenu) return;
    if (parentMenu_) {
        Send(parentMenu_, MsgSubMenuPick, MakeParam(quint16(entryIndex), menuId_), qint64(e.id));
        return;
    }
    const MenuPick picked{menuId_, quint16(entryIndex), quint16(e.id & 0xFFFF), 0};
    Post(owner_, MsgMenuPick, picked.wParam(), picked.lParam());
}

qint64 CBtnMenu::onMessage(quint32 msg, quint64 wParam, qint64 lParam)
{
    if (msg == MsgCommand && HighWord(wParam) == NotifyClicked) {
        const int id = LowWord(wParam);
        if (id == kArrowUpId || id == kArrowDownId) {
            scrollBy(id == kArrowUpId ? -1 : 1);
            Post(owner_, MsgMenuScroll, quint64(menuId_) + (id == kArrowDownId ? 0x10000 : 0), 0);
        } else {
            pick(first_ + id);
        }
        return 0;
    }
    if (msg == MsgVScroll) {
        switch (LowWord(wParam)) {
        case ScrollLineUp: scrollBy(-1); break;
        case ScrollLineDown: scrollBy(1); break;
        case ScrollPageUp: scrollBy(-shownRows()); break;
        case ScrollPageDown: scrollBy(shownRows()); break;
        case ScrollThumbTrack:
        case ScrollThumbPosition: scrollTo(HighWord(wParam)); break;
        default: break;
        }
        return 0;
    }
    if (msg == MsgSubMenuPick) {
        // A pick in the sub-menu of one of our entries.
        const quint16 subIndex = LowWord(wParam);
        const quint16 parentIndex = HighWord(wParam);
        if (parentIndex >= model_.items.size()) return 0;
        const MenuPick picked{subIndex, parentIndex, quint16(model_.items[parentIndex].id & 0xFFFF),
                              quint16(quint64(lParam) & 0xFFFF)};
        Post(owner_, MsgMenuPick, picked.wParam(), picked.lParam());
        return 0;
    }
    return 0;
}

bool CBtnMenu::keyPress(int key)
{
    if (child_ && keysInChild_) {
        if (!child_->keyPress(key)) {
            closeSubMenu();
            // Back on the entry that opened it.
            AccessibleSkinMenu::ReportFocus(row(keyEntry_ - first_));
        }
        return true;
    }
    switch (key) {
    case Qt::Key_Up: moveKeyEntry(-1); return true;
    case Qt::Key_Down: moveKeyEntry(1); return true;
    case Qt::Key_Home:
        keyEntry_ = -1;
        moveKeyEntry(1);
        return true;
    case Qt::Key_End:
        keyEntry_ = int(model_.items.size());
        moveKeyEntry(-1);
        return true;
    case Qt::Key_Right: enterSubMenu(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (keyEntry_ < 0 || keyEntry_ >= int(model_.items.size())) return true;
        if (model_.items[std::size_t(keyEntry_)].hasSubMenu) enterSubMenu();
        else pick(keyEntry_);
        return true;
    case Qt::Key_Left: return parentMenu_ == nullptr;
    case Qt::Key_Escape: return false;
    default: return true;
    }
}

void CBtnMenu::moveKeyEntry(int delta)
{
    if (const int next = model_.step(keyEntry_, delta); next >= 0) setKeyEntry(next);
}

void CBtnMenu::setKeyEntry(int entryIndex)
{
    if (childEntry_ != entryIndex) closeSubMenu();
    keyEntry_ = entryIndex;
    if (keyEntry_ < first_) scrollTo(keyEntry_);
    else if (keyEntry_ >= first_ + shownRows()) scrollTo(keyEntry_ - shownRows() + 1);
    showKeyEntry();
    // Screen readers follow the highlight as they follow the focus.
    AccessibleSkinMenu::ReportFocus(row(keyEntry_ - first_));
}

void CBtnMenu::showKeyEntry()
{
    if (keyEntry_ < 0) return;
    for (int i = 0; i < rows_.size(); ++i) rows_[i]->setKeyHighlight(first_ + i == keyEntry_);
}

void CBtnMenu::enterSubMenu()
{
    if (keyEntry_ < 0 || keyEntry_ >= int(model_.items.size())) return;
    openSubMenuFor(keyEntry_);
    if (!child_) return;
    keysInChild_ = true;
    child_->moveKeyEntry(1);
}

void CBtnMenu::mouseMoveEvent(QMouseEvent* e)
{
    const int y = e->position().toPoint().y() - arrowHeight();
    if (y < 0 || y >= shownRows() * rowHeight_) return;
    const int index = first_ + y / rowHeight_;
    if (index != childEntry_) {
        closeSubMenu();
        openSubMenuFor(index);
    }
}

void CBtnMenu::leaveEvent(QEvent*)
{
    checkSubMenuPointer();
    // The parent may close this menu (later, not under this handler).
    if (parentMenu_) parentMenu_->checkSubMenuPointer();
}

void CBtnMenu::checkSubMenuPointer()
{
    // Off both the child and the row that opened it: the child closes.
    if (!child_) return;
    const QPoint cursor = QCursor::pos();
    if (child_->geometry().contains(cursor)) return;
    const int visibleIndex = childEntry_ - first_;
    const QRect rowOnScreen(mapToGlobal(QPoint(0, arrowHeight() + visibleIndex * rowHeight_)),
                            QSize(width(), rowHeight_));
    if (!rowOnScreen.contains(cursor)) closeSubMenu();
}

void CBtnMenu::wheelEvent(QWheelEvent* e)
{
    scrollBy(e->angleDelta().y() > 0 ? -1 : 1);
    e->accept();
}

void CBtnMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!fittedNormal_.isNull()) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, fittedNormal_);
    } else {
        p.fillRect(rect(), Qt::black);
    }
}

}  // namespace quillet::skin
