#pragma once
// The horizontal value slider: a thumb picture over a backdrop and a track. It never moves
// its own thumb: it posts MsgSliderChanged and the parent answers with setPosition().

#include <QImage>
#include <QPointer>
#include <QRect>

#include <functional>
#include <string_view>

#include "platform/window/messages/MessageWindow.h"

#include "skin/controls/CTipDlg.h"

namespace quillet::skin {

class CPngHSliderBar : public window::MessageWindow {
    Q_OBJECT
public:
    static constexpr int kBubbleTimer = 1001;
    static constexpr int kBubblePeriodMs = 500;

    CPngHSliderBar();
    ~CPngHSliderBar() override;

    // rect in the parent's client coordinates; range 0..10, position 0, bubble created hidden.
    void create(QWidget* parent, int id, const QRect& rect);
    bool created() const { return parentWidget() != nullptr; }

    void setThumbPictures(const QImage& normal, const QImage& disabled, bool thumbAtTop);
    // The backdrop: this rectangle of the window's composed background.
    void setBackdrop(const QImage& background, const QRect& rect);
    void setRange(int minimum, int maximum);
    void setPosition(int value);
    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setShowValueBubble(bool show) { showBubble_ = show; }
    // The bubble's text for a value (the number itself unless set).
    void setValueText(std::function<QString(int)> text) { valueText_ = std::move(text); }
    QString valueText(int value) const;
    // What a screen reader hears for a position: the number shown for it (a DPI, a rate in Hz,
    // a height in mm), in steps of `step`. Without it, the position itself.
    void setSpokenValue(std::function<double(int)> value, double step = 1);
    double spokenValue(int position) const { return spokenValue_ ? spokenValue_(position) : position; }
    double spokenStep() const { return spokenStep_; }
    // The position whose spoken value is nearest to `value`.
    int positionForSpokenValue(double value) const;
    // The keyboard's large step (Page Up and Page Down); arrows move by one.
    int pageStep() const;
    // Asks the parent for a value (clamped to the range), as a move of the thumb does.
    void requestValue(int value);
    // Moves the slider to a new rectangle of its parent.
    void place(const QRect& rect);

    // The value at a point of the slider (client coordinates).
    int valueAt(const QPoint& clientPoint) const;
    // The thumb's top-left corner (client coordinates) and its rectangle.
    QPoint thumbPlace() const;
    QRect thumbRect() const { return QRect(thumbPlace(), thumbSize()); }
    QSize thumbSize() const { return thumb_.size(); }

    bool dragging() const { return dragging_; }
    bool bubbleShown() const { return bubbleShown_; }
    dialogs::CTipDlg* bubble() const { return bubble_; }
    const QImage& currentThumb() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void onTimer(int id) override;

private:
    void hideBubble();
    // Shows the bubble over the thumb with the current value, or moves it along.
    void showBubble();
    void postValue(int value);

    QRect rect_;
    int minimum_ = 0;
    int maximum_ = 10;
    int position_ = 0;
    bool thumbAtTop_ = false;
    bool showBubble_ = true;
    bool dragging_ = false;
    bool bubbleShown_ = false;
    QImage thumb_, thumbDisabled_, backdrop_;
    QPointer<dialogs::CTipDlg> bubble_;
    std::function<QString(int)> valueText_;
    std::function<double(int)> spokenValue_;
    double spokenStep_ = 1;
};

// Builds or renews a slider from section/key of the skin file: pictures N and N + "_bar"
// (thumb: the bar's normal picture, disabled thumb: its over picture), range, backdrop
// from background, place.
void CreateSkinSlider(QWidget* window, CPngHSliderBar* slider, int id, std::string_view section,
                      std::string_view key, int minimum, int maximum, bool thumbAtTop, const QImage& background);

}  // namespace quillet::skin
