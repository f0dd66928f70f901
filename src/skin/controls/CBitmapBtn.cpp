#include "skin/controls/CBitmapBtn.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

#include "platform/window/messages/Clock.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/AccessibleSkinButton.h"
#include "skin/controls/FocusMark.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"

namespace quillet::skin {

using window::Clock;

namespace {
constexpr qint64 kClickGapMs = 500;
int FaceIndex(CBitmapBtn::Face f) { return int(f); }
}  // namespace

CBitmapBtn::CBitmapBtn(QWidget* parent) : MessageWindow(parent)
{
    AccessibleSkinButton::Register();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // Tab reaches every button; a click does not move the focus mark.
    setFocusPolicy(Qt::TabFocus);
    colors_[FaceIndex(Face::Normal)] = ColorRef(0xD0D0D0);
    colors_[FaceIndex(Face::Over)] = ColorRef(0xFFFFFF);
    colors_[FaceIndex(Face::Down)] = ColorRef(0xFFFFFF);
    colors_[FaceIndex(Face::Selected)] = ColorRef(0xFFFFFF);
    colors_[FaceIndex(Face::Disabled)] = ColorRef(0x7B7B7B);
}

void CBitmapBtn::setStatePictures(const QImage& normal, const QImage& over, const QImage& down,
                                  const QImage& disabled)
{
    normal_ = normal;
    over_ = over;
    down_ = down;
    disabled_ = disabled;
    update();
}

void CBitmapBtn::cutStatePictures(const QImage& normal, const QImage& over, const QImage& down,
                                  const QImage& disabled)
{
    const QRect r = geometry();
    QImage n, o, d, x;
    CropBitmap(n, normal, r);
    CropBitmap(o, over, r);
    CropBitmap(d, down, r);
    CropBitmap(x, disabled, r);
    setStatePictures(n, o, d, x);
}

void CBitmapBtn::setFilePicture(const QImage& picture, const QImage& selectedPicture)
{
    file_ = picture;
    fileSelected_ = selectedPicture;
    update();
}

void CBitmapBtn::setLabel(const QString& text, int iconWidth, int number)
{
    if (text == label_ && iconWidth == iconWidth_ && number == number_) return;
    label_ = text;
    iconWidth_ = iconWidth;
    number_ = number;
    updateAccessibleName();
    update();
}

void CBitmapBtn::updateAccessibleName()
{
    // Screen readers and accessibility tools find the control by what it shows.
    QString name = !spokenLabel_.isEmpty() ? spokenLabel_ : label_.isEmpty() ? toolTip() : label_;
    QString description;
    if (name.isEmpty()) name = spoken_;
    else if (spoken_ != name) description = spoken_;
    if (accessibleName() != name) setAccessibleName(name);
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

void CBitmapBtn::setSpokenLabel(const QString& text)
{
    spokenLabel_ = text;
    updateAccessibleName();
}

void CBitmapBtn::setSpokenName(const QString& text)
{
    spoken_ = text;
    updateAccessibleName();
}

void CBitmapBtn::setLabelColors(QColor normal, QColor over)
{
    colors_[FaceIndex(Face::Normal)] = normal;
    colors_[FaceIndex(Face::Over)] = over;
    update();
}

void CBitmapBtn::setLabelColor(Face face, QColor color)
{
    colors_[FaceIndex(face)] = color;
    update();
}

QColor CBitmapBtn::labelColor(Face face) const { return colors_[FaceIndex(face)]; }

void CBitmapBtn::setBold(bool bold)
{
    weight_ = bold ? 700 : 400;
    update();
}

void CBitmapBtn::setFontHeight(int height)
{
    fontHeight_ = height;
    update();
}

void CBitmapBtn::setAlignment(int code)
{
    alignment_ = code;
    update();
}

void CBitmapBtn::setLabelMargin(int left, int verticalOffset)
{
    marginLeft_ = left;
    marginTop_ = verticalOffset;
    update();
}

void CBitmapBtn::setSelected(bool selected)
{
    const bool changed = selected != selected_;
    selected_ = selected;
    hover_ = false;
    update();
    if (changed && QAccessible::isActive()) {
        // A screen reader says the new state of the focused button (a picked profile or tab).
        QAccessible::State state;
        if (spokenRole_ == Spoken::PageTab) state.selected = true;
        else state.checked = true;
        QAccessibleStateChangeEvent event(this, state);
        QAccessible::updateAccessibility(&event);
    }
}

void CBitmapBtn::setSwitchOn(bool on)
{
    if (on == switchOn_) return;
    switchOn_ = on;
    if (QAccessible::isActive()) {
        QAccessible::State state;
        state.checked = true;
        QAccessibleStateChangeEvent event(this, state);
        QAccessible::updateAccessibility(&event);
    }
}

bool CBitmapBtn::moveToNeighbour(int step)
{
    if (spokenRole_ != Spoken::Choice && spokenRole_ != Spoken::PageTab) return false;
    QList<CBitmapBtn*> group = SpokenGroup(this);
    group.removeIf([](const CBitmapBtn* b) { return !b->isEnabled(); });
    const int at = int(group.indexOf(this));
    if (at < 0 || group.size() < 2) return true;
    CBitmapBtn* next = group[(at + step + int(group.size())) % int(group.size())];
    next->setFocus(Qt::TabFocusReason);
    next->click();
    return true;
}

CBitmapBtn::Face CBitmapBtn::currentFace() const
{
    if (!isEnabled()) return Face::Disabled;
    if (selected_) return Face::Selected;
    // Pressed shows only while the pointer is over the button, as a held button does.
    if (pressed_ && pressedInside_) return Face::Down;
    if (hover_) return Face::Over;
    return Face::Normal;
}

const QImage& CBitmapBtn::facePicture(Face face) const
{
    auto orNormal = [this](const QImage& img) -> const QImage& { return img.isNull() ? normal_ : img; };
    switch (face) {
    case Face::Disabled:
        if (selected_ && !selectedDisabled_.isNull()) return selectedDisabled_;
        return orNormal(disabled_);
    case Face::Selected:
    case Face::Down: return orNormal(down_);
    case Face::Over: return orNormal(over_);
    case Face::Normal: break;
    }
    return normal_;
}

QFont CBitmapBtn::labelFont() const { return SkinFont(fontHeight_, weight_); }

void CBitmapBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Face face = currentFace();
    paintBackdrop(p);
    CBitmapBtn* look = shownAs_ ? shownAs_.data() : this;
    look->paintFace(p, face);
    if (look->label_.isEmpty()) look->paintFilePicture(p);
    else look->paintLabel(p, face);
    look->paintIcon(p, face);
    if (hasFocus()) PaintFocusMark(p, rect());
}

void CBitmapBtn::paintFace(QPainter& p, Face face) { BlendPicture(p, QPoint(0, 0), facePicture(face)); }

void CBitmapBtn::paintFilePicture(QPainter& p)
{
    const QImage& pic = selected_ && !fileSelected_.isNull() ? fileSelected_ : file_;
    if (!pic.isNull()) p.drawImage(rect(), pic);
}

void CBitmapBtn::paintLabel(QPainter& p, Face face)
{
    p.setFont(labelFont());
    p.setPen(colors_[FaceIndex(face)]);
    const QRect client = rect();
    QRect box;
    unsigned flags = TextSingleLine | TextEndEllipsis | TextVCenter | TextNoPrefix;
    switch (alignment_) {
    case 0:
        box = QRect(marginLeft_ + iconWidth_, marginTop_, client.width() - marginLeft_ - iconWidth_, client.height());
        break;
    case 1:
        box = client.translated(0, marginTop_);
        flags |= TextCenter;
        break;
    case 8:
        box = QRect(0, 0, client.width(), client.height() - 12);
        flags = (flags & ~TextVCenter) | TextBottom | TextCenter;
        break;
    case 100:
        box = client.adjusted(marginLeft_ + iconWidth_, 0, -marginLeft_, 0).translated(0, marginTop_);
        flags |= TextCenter;
        break;
    default:
        box = client.adjusted(0, 0, -marginLeft_, 0).translated(0, marginTop_);
        flags |= TextRight;
        break;
    }
    DrawTextBox(p, box, label_, flags);
}

void CBitmapBtn::setHovered(bool hover)
{
    if (hover_ == hover) return;
    hover_ = hover;
    update();
}

void CBitmapBtn::sendCommand(quint16 code)
{
    Send(parentWidget(), window::MsgCommand, window::MakeParam(quint16(controlId()), code), Handle(this));
}

void CBitmapBtn::setShownAs(CBitmapBtn* other)
{
    if (other == shownAs_) return;
    shownAs_ = other;
    update();
}

void CBitmapBtn::notifyClick()
{
    if (shownAs_) {
        shownAs_->notifyClick();
        return;
    }
    if (toggle_) setSelected(!selected_);
    sendCommand(window::NotifyClicked);
}

void CBitmapBtn::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // Windows that never take the focus (menus) are not activated.
    if (QWidget* top = window();
        top && !top->isActiveWindow() && !top->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        top->activateWindow();
    pressed_ = true;
    pressedInside_ = true;
    update();
    if (holdRepeat_) Post(parentWidget(), window::MsgButtonHoldStart, quint64(controlId()), Handle(this));
}

void CBitmapBtn::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    QPointer<CBitmapBtn> self(this);
    if (holdRepeat_) Post(parentWidget(), window::MsgButtonHoldEnd, quint64(controlId()), Handle(this));
    if (!rect().contains(e->position().toPoint())) return;
    const qint64 now = Clock::Now();
    if (lastClick_ != 0 && now - lastClick_ <= kClickGapMs) return;
    lastClick_ = now;
    notifyClick();
    if (!self) return;
}

void CBitmapBtn::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // The press of a double click is a press as well.
    pressed_ = true;
    pressedInside_ = true;
    update();
    if (holdRepeat_) Post(parentWidget(), window::MsgButtonHoldStart, quint64(controlId()), Handle(this));
    if (Clock::Now() == lastClick_) return;
    sendCommand(window::NotifyDoubleClicked);
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* e)
{
    // Held outside the button: no longer hovered, but the press continues.
    const bool inside = rect().contains(e->position().toPoint());
    if (pressed_ && inside != pressedInside_) {
        pressedInside_ = inside;
        update();
    }
    setHovered(inside);
}

void CBitmapBtn::enterEvent(QEnterEvent*) { setHovered(true); }

void CBitmapBtn::leaveEvent(QEvent*) { setHovered(false); }

void CBitmapBtn::focusInEvent(QFocusEvent*) { update(); }

void CBitmapBtn::focusOutEvent(QFocusEvent*)
{
    setHovered(false);
    update();
}

void CBitmapBtn::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if ((k == Qt::Key_Left || k == Qt::Key_Up || k == Qt::Key_Right || k == Qt::Key_Down) &&
        e->modifiers() == Qt::NoModifier && moveToNeighbour(k == Qt::Key_Left || k == Qt::Key_Up ? -1 : 1)) {
        e->accept();
        return;
    }
    if (!IsActivationKey(e)) {
        MessageWindow::keyPressEvent(e);
        return;
    }
    e->accept();
    // The click may end this button's window: nothing of it is used afterwards.
    if (!e->isAutoRepeat() && isEnabled()) click();
}

void CBitmapBtn::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) update();
    MessageWindow::changeEvent(e);
}

bool CBitmapBtn::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTipChange) updateAccessibleName();
    return MessageWindow::event(e);
}

QList<CBitmapBtn*> SpokenGroup(const CBitmapBtn* member)
{
    QWidget* parent = member->parentWidget();
    QList<CBitmapBtn*> group;
    if (!parent) return group;
    for (QObject* o : parent->children())
        if (auto* b = qobject_cast<CBitmapBtn*>(o); b && b->spokenRole() == member->spokenRole() &&
                                                     b->spokenGroup() == member->spokenGroup() && b->isVisibleTo(parent))
            group.append(b);
    // Reading order: top to bottom, then left to right.
    std::sort(group.begin(), group.end(), [](const CBitmapBtn* a, const CBitmapBtn* b) {
        return a->y() != b->y() && qAbs(a->y() - b->y()) >= qMin(a->height(), b->height()) / 2 ? a->y() < b->y()
                                                                                                 : a->x() < b->x();
    });
    return group;
}

void SetRadioGroup(const QList<CBitmapBtn*>& group, const QObject* clicked)
{
    // One of a group is a choice to a screen reader (unless it is a page tab), the group
    // told apart from others in the same window by its first member.
    const int id = group.isEmpty() ? 0 : int(quintptr(group.first()) >> 4 & 0x7FFFFFFF);
    for (CBitmapBtn* b : group)
        if (b && b->spokenRole() == CBitmapBtn::Spoken::Button) b->setSpokenRole(CBitmapBtn::Spoken::Choice, id);
    for (CBitmapBtn* b : group)
        if (b) b->setSelected(b == clicked);
}

}  // namespace quillet::skin
