#pragma once
// Profile exchange files: one "ProfileSetting" section holding a profile exactly as the settings
// file does.

#include <string>

#include "platform/os/fileio/FileResult.h"
#include "profile/StoreImage.h"

namespace quillet {

// The profile name an imported file gives: its file name without folder and ".ini".
std::string ImportNameFromFile(const std::string& path);

// Makes `profile slot`'s name unique among slots 0..count-1: base, base(1), base(2), ...
std::string MakeUniqueProfileName(const StoreImage& image, int slot, const std::string& base);

// Writes the profile as the only section of `file`, replacing what the file held.
bool ExportProfile(const std::string& file, const ProfileSettings& profile);

// Reads `file` into `slot`, names it after the file (unique), points the slot's order entry at
// its own section and writes that profile and the "Setting" section to the settings file.
// A failure names the file that failed: `file` when it could not be read (and `image` is left
// as it was), the settings file when it could not be written.
fileio::FileResult ImportProfile(const std::string& settingsPath, StoreImage& image, int slot, const std::string& file);

}  // namespace quillet
