#pragma once
// The desktop settings a profile carries, on the sensitivity page: pointer, wheel and
// double-click sliders, the precision and page-scroll toggles, and the gaming mode buttons
// (laid out and kept up to date, but never shown: the mode comes from the profile).

#include <QList>

#include "configurator/ControlIds.h"

namespace quillet::skin {
class CPngHSliderBar;
class CPngListBtn;
}

namespace quillet::configurator {

class ConfigMainDialog;

class PointerSettings {
public:
    // Control ids: the sensitivity page's range plus the skin key.
    enum : int {
        IdGamingOn = ids::kSensitivityFirst + 51, IdGamingOff = ids::kSensitivityFirst + 52,
        IdPrecisionOn = ids::kSensitivityFirst + 61, IdPrecisionOff = ids::kSensitivityFirst + 62,
        IdPagesOn = ids::kSensitivityFirst + 63, IdPagesOff = ids::kSensitivityFirst + 64,
    };

    explicit PointerSettings(ConfigMainDialog& dialog);

    void layout(bool first);
    void refresh();
    void show(bool visible);
    // MsgSliderChanged of 10000 to 10002; false for other sliders.
    bool sliderChanged(int id, int value);
    bool command(int controlId);

    skin::CPngHSliderBar* pointerSlider() const { return pointer_; }
    skin::CPngHSliderBar* wheelSlider() const { return wheel_; }
    skin::CPngHSliderBar* doubleClickSlider() const { return doubleClick_; }
    skin::CPngListBtn* button(int controlId) const;

private:
    void showToggles();

    ConfigMainDialog& dialog_;
    bool visible_ = false;
    skin::CPngHSliderBar* pointer_ = nullptr;
    skin::CPngHSliderBar* wheel_ = nullptr;
    skin::CPngHSliderBar* doubleClick_ = nullptr;
    QList<skin::CPngListBtn*> buttons_;
};

}  // namespace quillet::configurator
