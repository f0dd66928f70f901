#include "recoil/RecoilPresets.h"

#include "recoil/PatternEvents.h"

namespace quillet {

const std::array<RecoilPreset, kPresetCount> kRecoilPresets = {{
    {"VECTOR", -27},
    {"UZI", -18},
    {"TOMPSON", -30},
    {"UNP9", -28},
    {"AKR", -30},
    {"M16", -28},
    {"SCAR-L", -22},
    {"M4", -30},
}};

PatternRecord PresetRecord(int number)
{
    const RecoilPreset& preset = kRecoilPresets.at(static_cast<std::size_t>(number));
    PatternRecord record;
    record.number = number;
    record.name = preset.name;
    record.bulletCount = 1;
    record.steps[0] = {kPresetInterval, 0, preset.vertical};
    record.events = BuildPatternEvents(number, 1, record.steps);
    return record;
}

}  // namespace quillet
