#include "configurator/rules/LightingRules.h"

#include <cctype>

namespace quillet::configurator {

const std::array<uint32_t, 24> kColourPresets{
    0x00008C, 0x0000C8, 0x0000FF, 0x001EFF, 0x0087FF, 0x32D2FF, 0x00FFFF, 0x00FF96,
    0x00FF00, 0x148214, 0x8C8C8C, 0x464646, 0x912D3C, 0x96327D, 0xFF0096, 0xFF00FF,
    0x9632FF, 0xFFC8FF, 0x96000A, 0xFF1400, 0xFF8C1E, 0xFFFF00, 0xD2D2D2, 0xFFFFFF};

ColourMode ColourModeOfEffect(int effect)
{
    switch (effect) {
    case 0:
    case 5: return ColourMode::Cyclable;
    case 1: return ColourMode::CycleRow;
    case 2:
    case 3:
    case 4: return ColourMode::Nothing;
    default: return ColourMode::OneColour;
    }
}

ColourMode ColourModeOf(const ProfileSettings& profile)
{
    return profile.lightOn == 0 ? ColourMode::OneColour : ColourModeOfEffect(profile.lightType);
}

bool TakesOneColour(ColourMode mode, const ProfileSettings& profile)
{
    if (mode == ColourMode::OneColour) return true;
    return mode == ColourMode::Cyclable && profile.cycleEnabled != 1;
}

uint32_t PreviewColour(ColourMode mode, const ProfileSettings& profile, int chosenCell)
{
    if (mode == ColourMode::CycleRow && chosenCell >= 0 && chosenCell < kStageCount)
        return uint32_t(profile.cycleColor[chosenCell]) & 0xFFFFFF;
    return uint32_t(profile.lightColor[0]) & 0xFFFFFF;
}

int ColourByteOf(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 255) value = 256;   // saturate: "99999999999" is just too big
    }
    if (negative) return 0;
    return value > 255 ? 255 : value;
}

void SetAllEffectColours(ProfileSettings& profile, uint32_t colour)
{
    profile.lightColor.fill(int32_t(colour & 0xFFFFFF));
}

}  // namespace quillet::configurator
