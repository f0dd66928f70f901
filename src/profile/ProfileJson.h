#pragma once
// The JSON form of the settings file printed by `quilletctl show --json` (a stable interface):
// keys are the settings file's own key names, values are the validated ones.

#include <string>

#include "profile/StoreImage.h"

namespace quillet {

std::string JsonString(const std::string& utf8);
// {"slot": .., "section": .., "GroupID": .., ..., "ButtonAssigned7": {...}}
std::string ProfileToJson(const ProfileSettings& profile, int slot, int section);
// {"lan_id": .., ..., "order": [..]}
std::string GlobalToJson(const GlobalSettings& global);
// {"Setting": {...}, "profiles": [...]} for the slots 0..count-1
std::string StoreToJson(const StoreImage& image);

}  // namespace quillet
