#include "skin/controls/CPngHSliderBar.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "skin/controls/CTipDlg.h"
#include "platform/window/messages/Messages.h"
#include "skin/controls/AccessibleSkinSlider.h"
#include "skin/controls/FocusMark.h"
#include "skin/controls/SkinButtonFactory.h"
#include "skin/picture/Picture.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::skin {

namespace {
constexpr float kRoundingOffset = 0.5f;
}

CPngHSliderBar::CPngHSliderBar() : MessageWindow(nullptr)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    AccessibleSkinSlider::Register();
}

CPngHSliderBar::~CPngHSliderBar() { delete bubble_; }

void CPngHSliderBar::create(QWidget* parent, int id, const QRect& rect)
{
    rect_ = rect;
    setControlId(id);
    setParent(parent);
    minimum_ = 0;
    maximum_ = 10;
    position_ = 0;
    setGeometry(rect);
    show();
    if (!bubble_) {
        bubble_ = new dialogs::CTipDlg(nullptr);
        bubble_->hide();
    }
}

void CPngHSliderBar::setThumbPictures(const QImage& normal, const QImage& disabled, bool thumbAtTop)
{
    thumb_ = normal;
    thumbDisabled_ = disabled;
    thumbAtTop_ = thumbAtTop;
    update();
}

void CPngHSliderBar::setBackdrop(const QImage& background, const QRect& rect)
{
    CropShared(backdrop_, background, rect);
    update();
}

void CPngHSliderBar::setRange(int minimum, int maximum)
{
    if (minimum != minimum_ || maximum != maximum_) update();
    minimum_ = minimum;
    maximum_ = maximum;
    if (position_ < minimum_) position_ = minimum_;
    if (position_ > maximum_) position_ = maximum_;
}

void CPngHSliderBar::setPosition(int value)
{
    if (value == position_) return;
    position_ = value;
    update();
    // A shown bubble goes along with the thumb (dragged, or moved by a click).
    if (bubbleShown_ && bubble_) showBubble();
    AccessibleSkinSlider::ValueChanged(this);
}

void CPngHSliderBar::place(const QRect& rect)
{
    rect_ = rect;
    setGeometry(rect);
    update();
}

int CPngHSliderBar::valueAt(const QPoint& clientPoint) const
{
    const int p = clientPoint.x() + rect_.left();
    const int tw = thumb_.width();
    const int half = tw / 2;
    const int track = rect_.width() - tw;
    const int d = p - rect_.left() - half;
    if (d > track) return maximum_;
    if (d < half) return minimum_;
    // No room to slide (a thumb as wide as the slider) or no range: nothing to divide by.
    if (maximum_ <= minimum_ || track <= 0) return minimum_;
    const float step = float(track) / float(maximum_ - minimum_);
    const float q = float(d) / step;
    const int k = int(q + kRoundingOffset);
    return qMin(minimum_ + k, maximum_);
}

QPoint CPngHSliderBar::thumbPlace() const
{
    const int span = maximum_ - minimum_;
    const int x = span == 0 ? 0 : int(float(width() - thumb_.width()) / float(span) * float(position_ - minimum_));
    const int y = thumbAtTop_ ? 0 : rect_.height() - thumb_.height();
    return QPoint(x, y);
}

const QImage& CPngHSliderBar::currentThumb() const
{
    return !isEnabled() && !thumbDisabled_.isNull() ? thumbDisabled_ : thumb_;
}

void CPngHSliderBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!backdrop_.isNull()) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, backdrop_);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        p.fillRect(rect(), Qt::black);
    }
    p.fillRect(QRect(0, height() / 2 - 1, width(), 3), QColor(0x4D, 0x4D, 0x4D, 0xFF));
    BlendPicture(p, thumbPlace(), currentThumb());
    if (hasFocus()) PaintFocusMark(p, rect());
}

int CPngHSliderBar::pageStep() const { return qMax(1, (maximum_ - minimum_ + 4) / 5); }

void CPngHSliderBar::requestValue(int value)
{
    const int v = qBound(minimum_, value, maximum_);
    if (v == position_) return;
    // Sent, not posted: the answer has moved the thumb before the next key is read.
    Send(parentWidget(), window::MsgSliderChanged, quint64(qint64(v)), controlId());
}

void CPngHSliderBar::keyPressEvent(QKeyEvent* e)
{
    int target = 0;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: target = position_ - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Up: target = position_ + 1; break;
    case Qt::Key_PageDown: target = position_ - pageStep(); break;
    case Qt::Key_PageUp: target = position_ + pageStep(); break;
    case Qt::Key_Home: target = minimum_; break;
    case Qt::Key_End: target = maximum_; break;
    default:
        if (IsActivationKey(e) && !e->isAutoRepeat() && isEnabled()) {
            // Enter or Space: the slider's parent may offer more (a menu of its values).
            e->accept();
            Send(parentWidget(), window::MsgCommand, window::MakeParam(quint16(controlId()), window::NotifyClicked),
                 Handle(this));
            return;
        }
        MessageWindow::keyPressEvent(e);
        return;
    }
    e->accept();
    if (isEnabled() && !dragging_) requestValue(target);
}

void CPngHSliderBar::focusInEvent(QFocusEvent* e)
{
    update();
    MessageWindow::focusInEvent(e);
}

void CPngHSliderBar::focusOutEvent(QFocusEvent* e)
{
    update();
    MessageWindow::focusOutEvent(e);
}

void CPngHSliderBar::postValue(int value)
{
    Post(parentWidget(), window::MsgSliderChanged, quint64(qint64(value)), controlId());
}

void CPngHSliderBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    // The value shows while the thumb is moved, not only while the pointer rests on it.
    if (showBubble_ && bubble_) showBubble();
}

void CPngHSliderBar::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (dragging_) {
        const int v = valueAt(at);
        if (v != position_) postValue(v);
        return;
    }
    if (!showBubble_ || !bubble_) return;
    const bool onThumb = thumbRect().contains(at);
    if (onThumb && !bubbleShown_) {
        showBubble();
    } else if (!onThumb && bubbleShown_) {
        hideBubble();
    }
}

void CPngHSliderBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    postValue(valueAt(e->position().toPoint()));
}

void CPngHSliderBar::onTimer(int id)
{
    if (id != kBubbleTimer) return;
    if (!bubbleShown_) {
        killTimer(kBubbleTimer);
        return;
    }
    const QRect screenThumb(mapToGlobal(thumbPlace()), thumbSize());
    if (!screenThumb.contains(QCursor::pos())) hideBubble();
}

void CPngHSliderBar::setSpokenValue(std::function<double(int)> value, double step)
{
    spokenValue_ = std::move(value);
    spokenStep_ = step > 0 ? step : 1;
}

int CPngHSliderBar::positionForSpokenValue(double value) const
{
    int best = minimum_;
    for (int p = minimum_; p <= maximum_; ++p)
        if (std::abs(spokenValue(p) - value) < std::abs(spokenValue(best) - value)) best = p;
    return best;
}

QString CPngHSliderBar::valueText(int value) const
{
    return valueText_ ? valueText_(value) : QString::number(value);
}

void CPngHSliderBar::showBubble()
{
    bubble_->setText(valueText(position_));
    const QPoint screen = mapToGlobal(thumbPlace());
    bubble_->move(screen.x() - 9, screen.y() - 36);
    bubble_->show();
    bubbleShown_ = true;
    setTimer(kBubbleTimer, kBubblePeriodMs);
}

void CPngHSliderBar::hideBubble()
{
    killTimer(kBubbleTimer);
    if (bubble_) bubble_->hide();
    bubbleShown_ = false;
}

void CPngHSliderBar::hideEvent(QHideEvent* e)
{
    hideBubble();
    MessageWindow::hideEvent(e);
}

void CPngHSliderBar::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) update();
    MessageWindow::changeEvent(e);
}

void CreateSkinSlider(QWidget* window, CPngHSliderBar* slider, int id, std::string_view section,
                      std::string_view key, int minimum, int maximum, bool thumbAtTop, const QImage& background)
{
    const SkinRect r = ParseSkinRect(ReadSkinValue(section, key));
    const QString name = ToQString(r.name).left(kMaxControlNameChars);
    // The slider draws its own track; of the value's picture sets only the thumb set shows.
    const ButtonPictures bar = LoadButtonPictures(name + QStringLiteral("_bar"), false);
    const QRect place = ToQRect(r);
    if (!slider->created() || !thumbAtTop) {
        slider->create(window, id, place);
        slider->setThumbPictures(bar.normal, bar.over, thumbAtTop);
        slider->setRange(minimum, maximum);
    }
    slider->setBackdrop(background, place);
    slider->place(place);
}

}  // namespace quillet::skin
