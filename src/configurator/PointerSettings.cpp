#include "configurator/PointerSettings.h"

#include <string>

#include "configurator/ConfigMainDialog.h"
#include "configurator/ControlIds.h"
#include "configurator/PageTexts.h"
#include "configurator/SwitchPair.h"
#include "skin/controls/CPngHSliderBar.h"
#include "skin/controls/CPngListBtn.h"
#include "skin/controls/SkinButtonFactory.h"

namespace quillet::configurator {

using namespace quillet::skin;

namespace {

struct ButtonKey {
    int id;
    const char* section;
    const char* key;
    const char* caption;   // SENSITIVITY_TEXT key of the caption beside a switch
};
constexpr ButtonKey kButtons[] = {
    {PointerSettings::IdPrecisionOn, "SENSITIVITY", "61", "6"}, {PointerSettings::IdPrecisionOff, "SENSITIVITY", "62", "6"},
    {PointerSettings::IdPagesOn, "SENSITIVITY", "63", "7"},     {PointerSettings::IdPagesOff, "SENSITIVITY", "64 ", "7"},
    {PointerSettings::IdGamingOn, "Mouse", "51", nullptr},      {PointerSettings::IdGamingOff, "Mouse", "52", nullptr},
};

}  // namespace

PointerSettings::PointerSettings(ConfigMainDialog& dialog) : dialog_(dialog) {}

void PointerSettings::layout(bool first)
{
    const QImage& background = dialog_.pageBackground();
    if (first) {
        pointer_ = new CPngHSliderBar;
        wheel_ = new CPngHSliderBar;
        doubleClick_ = new CPngHSliderBar;
    }
    CreateSkinSlider(&dialog_, pointer_, ids::kSliderPointer, "SENSITIVITY", "2", 1, 10, true, background);
    CreateSkinSlider(&dialog_, wheel_, ids::kSliderWheel, "SENSITIVITY", "3", 1, 10, true, background);
    CreateSkinSlider(&dialog_, doubleClick_, ids::kSliderDoubleClick, "SENSITIVITY", "4", 1, 10, true, background);
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        if (first) {
            auto* b = new CPngListBtn(&dialog_);
            b->setControlId(kButtons[i].id);
            b->hide();
            buttons_.append(b);
        }
        CreateSkinButton(buttons_[qsizetype(i)], &dialog_, kButtons[i].section, kButtons[i].key, background);
        if (kButtons[i].caption) {
            buttons_[qsizetype(i)]->setTooltipText(SkinRectText("SENSITIVITY_TEXT", kButtons[i].caption));
            buttons_[qsizetype(i)]->setSpokenRole(CBitmapBtn::Spoken::Switch);
        }
    }
    pointer_->setAccessibleName(SkinRectText("SENSITIVITY_TEXT", "3"));
    wheel_->setAccessibleName(SkinRectText("SENSITIVITY_TEXT", "4"));
    doubleClick_->setAccessibleName(SkinRectText("SENSITIVITY_TEXT", "5"));
    if (first) show(false);
}

CPngListBtn* PointerSettings::button(int controlId) const
{
    for (auto* b : buttons_)
        if (b->controlId() == controlId) return b;
    return nullptr;
}

void PointerSettings::refresh()
{
    const ProfileSettings& p = dialog_.currentProfile();
    pointer_->setPosition(p.mouseSpeed);
    wheel_->setPosition(p.scrollSpeed);
    doubleClick_->setPosition(p.doubleClickSpeed);
    // Page-wise scrolling makes the lines per notch meaningless; the value is kept.
    wheel_->setEnabled(p.scrollPage == 0);
    button(IdGamingOn)->setSelected(p.gamingMode == 1);
    button(IdGamingOff)->setSelected(p.gamingMode != 1);
    showToggles();
}

void PointerSettings::show(bool visible)
{
    visible_ = visible;
    for (auto* s : {pointer_, wheel_, doubleClick_}) s->setVisible(visible);
    showToggles();
}

void PointerSettings::showToggles()
{
    const ProfileSettings& p = dialog_.currentProfile();
    ShowSwitchPair(button(IdPrecisionOn), button(IdPrecisionOff), p.mouseEnhance == 1, visible_);
    ShowSwitchPair(button(IdPagesOn), button(IdPagesOff), p.scrollPage == 1, visible_);
    button(IdGamingOn)->hide();
    button(IdGamingOff)->hide();
}

bool PointerSettings::sliderChanged(int id, int value)
{
    ProfileSettings& p = dialog_.currentProfile();
    CPngHSliderBar* slider = nullptr;
    switch (id) {
    case ids::kSliderPointer: p.mouseSpeed = value; slider = pointer_; break;
    case ids::kSliderWheel: p.scrollSpeed = value; slider = wheel_; break;
    case ids::kSliderDoubleClick: p.doubleClickSpeed = value; slider = doubleClick_; break;
    default: return false;
    }
    slider->setPosition(value);
    return true;
}

bool PointerSettings::command(int controlId)
{
    ProfileSettings& p = dialog_.currentProfile();
    switch (controlId) {
    case IdPrecisionOn: p.mouseEnhance = 1; break;
    case IdPrecisionOff: p.mouseEnhance = 0; break;
    case IdPagesOn: p.scrollPage = 1; break;
    case IdPagesOff: p.scrollPage = 0; break;
    case IdGamingOn:
    case IdGamingOff:
        p.gamingMode = controlId == IdGamingOn ? 1 : 0;
        button(IdGamingOn)->setSelected(p.gamingMode == 1);
        button(IdGamingOff)->setSelected(p.gamingMode != 1);
        dialog_.refreshButtonLabels();
        return true;
    default: return false;
    }
    wheel_->setEnabled(p.scrollPage == 0);
    showToggles();
    return true;
}

}  // namespace quillet::configurator
