#pragma once
// Load, save, validation and factory reset of the settings file, shared by both programs.

#include <string>

#include "profile/StoreImage.h"

namespace quillet {

namespace ini { class IniDocument; }

// Reads and validates the settings file; creates it with the validated values when missing,
// then with `newFileLanguage` as its language ("lan_id"; an existing file keeps its own).
// Slots at and beyond the profile count keep what `image` held. False, with errno saying why
// and `image` untouched, when the file exists but cannot be read (too large, no regular file,
// no access): that is no reason to fall back to the defaults.
bool LoadStore(const std::string& path, StoreImage& image, int newFileLanguage = 0);
// Writes the global settings and profiles 0..count-1 in one file replacement.
bool SaveStore(const std::string& path, const StoreImage& image);
// LoadStore's reading part, without validation.
void ReadStore(const ini::IniDocument& doc, StoreImage& image);
void WriteStore(ini::IniDocument& doc, const StoreImage& image);
// Whether two images would write the same values.
bool SameStore(const StoreImage& a, const StoreImage& b);

// Several programs write the settings file; a program that read `base` from it and has
// `mine` now writes only what it changed. Every value that differs between the two is set
// on `doc`; everything else stays as the document has it.
void WriteStoreChanges(ini::IniDocument& doc, const StoreImage& base, const StoreImage& mine);
// Takes in a newer file: `fileImage` gets what the file holds, `mine` the file with its own
// changes since `base` on top (both validated; slots beyond the count keep what they held).
void MergeStoreChanges(const ini::IniDocument& file, const StoreImage& base, StoreImage& mine, StoreImage& fileImage);
// WriteStoreChanges on the file in one locked transaction; `mine` then holds the file's new
// content. False, with errno saying why, when the file could not be read or written.
bool SaveStoreChanges(const std::string& path, const StoreImage& base, StoreImage& mine);

void ReadGlobalSettings(const ini::IniDocument& doc, GlobalSettings& global);
void WriteGlobalSettings(ini::IniDocument& doc, const GlobalSettings& global);
bool WriteGlobalSettings(const std::string& path, const GlobalSettings& global);

// "Profile%dSetting" of `section`, or "ProfileSetting" when `unnumbered`.
std::string ProfileSectionName(int section, bool unnumbered);
void ReadProfile(const ini::IniDocument& doc, int section, bool unnumbered, ProfileSettings& profile);
void ReadProfile(const std::string& path, int section, bool unnumbered, ProfileSettings& profile);
void WriteProfile(ini::IniDocument& doc, const ProfileSettings& profile, int section, bool unnumbered);
bool WriteProfile(const std::string& path, const ProfileSettings& profile, int section, bool unnumbered);

// Range checks; each returns whether it changed anything.
bool ValidateGlobalSettings(StoreImage& image);
bool ValidateProfile(ProfileSettings& profile, bool factoryReset);
// Marks the fields that a factory reset restores.
void ClearProfile(ProfileSettings& profile);
// ClearProfile, then ValidateProfile with the factory-reset flag.
void FactoryResetProfile(ProfileSettings& profile);

// "Device" = 1 or 0 in section "Setting".
bool WriteDeviceFlag(const std::string& path, bool present);
// "DPI_Cur" of one profile section (written by the agent when the mouse changes stage).
bool WriteCurrentDpiStage(const std::string& path, int section, int stage);

}  // namespace quillet
