#include "profile/ProfileSettings.h"

namespace quillet {

const std::array<int32_t, kStageCount> kDefaultDpiColors = {255,      0xFF0000, 0x00FF00, 0xFF00FF,
                                                            0x00FFFF, 0xFFFF00, 0xFFFFFF};
const std::array<int32_t, kStageCount> kDefaultDpiValues = {1, 2, 3, 4, 5, 6, 7};
const std::array<int32_t, kStageCount> kFactoryLightColors = {255,      0x00FF00, 0xFF0000, 0x00FFFF,
                                                              0xFFFF00, 0xFF00FF, 0xFFFFFF};
const std::array<int32_t, kStageCount> kDefaultCycleColors = kFactoryLightColors;

ProfileSettings ProfileSettings::Defaults()
{
    ProfileSettings p;
    p.dpiColor = kDefaultDpiColors;
    p.dpiValue = kDefaultDpiValues;
    p.lightColor.fill(255);
    p.cycleColor = kDefaultCycleColors;
    for (int i = 0; i < kButtonCount; ++i) p.buttons[i] = FactoryButton(i);
    return p;
}

}  // namespace quillet
