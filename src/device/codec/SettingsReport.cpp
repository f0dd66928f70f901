#include "device/codec/SettingsReport.h"

#include <algorithm>

namespace quillet::device {

namespace {

uint8_t Low(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

// The effect colour an effect shows: effect 0 and 1 use colour 0, effect e > 1 colour e-1.
int EffectColourIndex(int32_t effect) { return std::clamp(effect - 1, 0, kStageCount - 1); }

}  // namespace

SettingsReportBytes BuildSettingsReport(const ProfileSettings& p)
{
    SettingsReportBytes r{};
    r[0] = kSettingsReportId;
    r[1] = Low(p.dpiCurrent);
    r[2] = Low(p.pollRate);
    int32_t nibble = 0;
    if (p.lightType == 0 || p.lightType == 5) nibble = p.cycleEnabled;
    else if (p.lightType == 1) nibble = p.brightColorId;
    r[3] = Low(p.lightType * 16 + nibble);
    r[4] = Low(5 - p.lightSpeed);
    const int32_t colour = p.lightColor[static_cast<std::size_t>(EffectColourIndex(p.lightType))];
    for (int c = 0; c < 3; ++c)
        r[static_cast<std::size_t>(5 + c)] = Low(((colour >> (8 * c)) & 0xFF) * p.brightness / 5);
    for (std::size_t i = 0; i < kStageCount; ++i) {
        r[8 + i] = Low(p.dpiValue[i]);
        for (std::size_t c = 0; c < 3; ++c) r[16 + 3 * i + c] = Low(p.dpiColor[i] >> (8 * c));
    }
    r[37] = Low(p.liftHeight);
    if (p.lightOn == 0) r[3] = r[5] = r[6] = r[7] = 0;
    return r;
}

void DecodeSettingsReport(const SettingsReportBytes& b, ProfileSettings& p)
{
    p.dpiCurrent = b[1];
    p.pollRate = b[2];
    p.liftHeight = b[37];
    p.lightSpeed = 5 - b[4];
    p.lightType = b[3] >> 4;
    if (p.lightType == 0 || p.lightType == 5) p.cycleEnabled = b[3] & 0x0F;
    else if (p.lightType == 1) p.brightColorId = b[3] & 0x0F;
    for (std::size_t i = 0; i < kStageCount; ++i)
        p.dpiColor[i] = b[16 + 3 * i] | b[17 + 3 * i] << 8 | b[18 + 3 * i] << 16;

    int32_t rgb[3] = {b[5], b[6], b[7]};
    int32_t& colour = p.lightColor[static_cast<std::size_t>(EffectColourIndex(p.lightType))];
    if ((rgb[0] | rgb[1] | rgb[2]) == 0) {
        p.lightOn = 0;
        p.brightness = 0;
        return;  // the stored colour stays, so switching the light on again brings it back
    }
    if (p.brightness <= 0) {
        p.brightness = 5;
    } else {
        for (int32_t& v : rgb) v = (v * 5 / p.brightness) & 0xFF;
    }
    colour = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
}

}  // namespace quillet::device
