#pragma once
// The eight weapon patterns written into a new recoil store as numbers 0..7.

#include <array>

#include "recoil/PatternRecord.h"

namespace quillet {

struct RecoilPreset {
    const char* name;
    int vertical;   // the single bullet's vertical offset; interval 40 ms, horizontal 0
};

inline constexpr int kPresetCount = 8;
inline constexpr int kPresetInterval = 40;

extern const std::array<RecoilPreset, kPresetCount> kRecoilPresets;

// Preset `number` as a full record: one bullet, its events built.
PatternRecord PresetRecord(int number);

}  // namespace quillet
