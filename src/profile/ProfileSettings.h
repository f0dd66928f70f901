#pragma once
// One profile of the settings file (section "Profile%dSetting" or "ProfileSetting").

#include <array>
#include <cstdint>
#include <string>

#include "profile/ButtonAssignment.h"

namespace quillet {

inline constexpr int kStageCount = 7;
inline constexpr int kButtonCount = 8;

// Field widths including the terminating zero of the original records; texts are cut to width-1.
inline constexpr std::size_t kNameWidth = 50;
inline constexpr std::size_t kPathWidth = 260;

struct ProfileSettings {
    int32_t group = 0;
    std::string name;
    int32_t dpiCurrent = 3;
    std::array<int32_t, kStageCount> dpiColor{};
    std::array<int32_t, kStageCount> dpiValue{};
    int32_t pollRate = 2;
    int32_t lightOn = 1;
    int32_t cycleEnabled = 0;
    int32_t lightType = 0;
    std::array<int32_t, kStageCount> lightColor{};
    std::array<int32_t, kStageCount> cycleColor{};
    int32_t brightColorId = 0;
    int32_t brightness = 5;
    int32_t lightSpeed = 3;
    int32_t liftHeight = 0;
    int32_t doubleClickSpeed = 4;
    int32_t scrollSpeed = 3;
    int32_t mouseSpeed = 5;
    int32_t scrollPage = 0;
    int32_t mouseEnhance = 0;
    int32_t gamingMode = 0;
    std::string syncFilesPath;
    std::array<std::string, kButtonCount> exePath;
    std::array<std::string, kButtonCount> exeName;
    std::array<ButtonAssignment, kButtonCount> buttons{};

    // A profile with every default of a missing section (buttons at their factory state).
    static ProfileSettings Defaults();
};

// Default lists of the colour fields.
extern const std::array<int32_t, kStageCount> kDefaultDpiColors;
extern const std::array<int32_t, kStageCount> kDefaultDpiValues;
extern const std::array<int32_t, kStageCount> kFactoryLightColors;
extern const std::array<int32_t, kStageCount> kDefaultCycleColors;

}  // namespace quillet
