#pragma once
// The lighting page: effect menu, brightness, speed and lift-off sliders, the cycle toggle,
// the colour area (presets, palette, RGB edits, cycle row), reset and background buttons.

#include <QRect>

#include <array>
#include <memory>

#include "configurator/WindowArea.h"
#include "configurator/ControlIds.h"

namespace quillet::skin {
class CPngHSliderBar;
class CPngListBtn;
}

namespace quillet::configurator {

class LightingColours;

class LightingPage : public WindowArea {
public:
    // Control ids: the lighting range plus the skin key.
    enum : int {
        IdEffect = ids::kLightingFirst + 6, IdCycleOn = ids::kLightingFirst + 7,
        IdCycleOff = ids::kLightingFirst + 8, IdReset = ids::kLightingFirst + 9,
        IdBackground = ids::kLightingFirst + 10,
    };

    explicit LightingPage(ConfigMainDialog& dialog);
    ~LightingPage() override;

    void layout(bool first) override;
    void paint(QPainter& p) override;
    void show(bool visible) override;
    void refresh() override;
    bool handleMessage(quint32 msg, quint64 wParam, qint64 lParam, qint64& result) override;
    bool handleCommand(int controlId, QWidget* control) override;
    bool mousePress(QPoint clientPos) override;
    bool cursorFor(QPoint clientPos, QCursor& cursor) override;
    void keyReleased() override;
    bool handleTimer(int id) override;
    void takePendingEdits() override;

    LightingColours& colours() { return *colours_; }
    skin::CPngListBtn* button(int controlId) const;
    skin::CPngHSliderBar* brightnessSlider() const { return brightness_; }
    skin::CPngHSliderBar* speedSlider() const { return speed_; }
    skin::CPngHSliderBar* liftSlider() const { return lift_; }
    QRect liftLabel(int position) const { return liftLabels_[std::size_t(position)]; }

private:
    bool visible() const;
    void openEffectMenu();
    void pickEffect(int id);
    void setBrightness(int value);
    void setCycling(int on);
    // Cycle buttons, edits and which controls are enabled, from the profile and the mode.
    void refreshControls();
    void resetProfile();
    void chooseBackground();

    std::unique_ptr<LightingColours> colours_;
    skin::CPngHSliderBar* brightness_ = nullptr;
    skin::CPngHSliderBar* speed_ = nullptr;
    skin::CPngHSliderBar* lift_ = nullptr;
    std::array<skin::CPngListBtn*, 5> buttons_{};
    std::array<QRect, 4> liftLabels_{};
    QRect liftRow_;
    bool shown_ = false;
    int pendingSlot_ = -1;   // the profile the RGB edits were typed for while their timer runs
};

}  // namespace quillet::configurator
