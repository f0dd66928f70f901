#pragma once
// Where things live on a Linux desktop (XDG base directories and the program's own folder).

#include <string>

namespace quillet::paths {

// $XDG_CONFIG_HOME/Norvale/Quillet (default ~/.config/Norvale/Quillet), without creating it.
std::string StoreFolder();
// The stores in that folder.
std::string SettingsFilePath();   // .../Quillet
std::string MacroStorePath();     // .../MacroSetting
std::string RecoilStorePath();    // .../BulletSetting
// Creates each missing level of the store folder in turn; false when it cannot.
bool EnsureStoreFolder();

// The XDG desktop folder (user-dirs.dirs "XDG_DESKTOP_DIR", default ~/Desktop).
std::string DesktopFolder();
// The XDG pictures folder (user-dirs.dirs "XDG_PICTURES_DIR", default ~/Pictures).
std::string PicturesFolder();
// $XDG_STATE_HOME/Norvale/Quillet/LOG (default ~/.local/state/...), without creating it.
std::string TraceFolder();
// $XDG_RUNTIME_DIR, or /tmp when unset.
std::string RuntimeFolder();
// The folder of the running executable (symlinks resolved), without a trailing slash.
std::string ProgramFolder();
// The user's home folder ($HOME, or the password database).
std::string HomeFolder();

}  // namespace quillet::paths
