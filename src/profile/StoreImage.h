#pragma once
// The in-memory form of the settings file: global settings and six profile slots.

#include <array>
#include <cstdint>
#include <string>

#include "profile/ProfileSettings.h"

namespace quillet {

inline constexpr int kProfileSlots = 6;

struct GlobalSettings {
    int32_t language = 0;        // "lan_id"
    int32_t trayIconShown = 1;   // "Show_TrayIcon"
    int32_t osdEnabled = 1;      // "Show_OSD"
    int32_t profileCount = 6;    // "Totle"
    int32_t current = 0;         // "Current"
    int32_t active = 0;          // "Active"
    std::string backgroundPath;  // "BGFilesPath"
    std::array<int32_t, kProfileSlots> order{0, 1, 2, 3, 4, 5};  // "0".."5"
};

struct StoreImage {
    GlobalSettings global;
    std::array<ProfileSettings, kProfileSlots> profiles{
        ProfileSettings::Defaults(), ProfileSettings::Defaults(), ProfileSettings::Defaults(),
        ProfileSettings::Defaults(), ProfileSettings::Defaults(), ProfileSettings::Defaults()};
};

}  // namespace quillet
