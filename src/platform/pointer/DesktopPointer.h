#pragma once
// Hands pointer values to the desktop and records them.

#include <string>

#include "platform/pointer/PointerValues.h"

namespace quillet::platform {

// Records the values in `recordPath` (when not empty) and applies them through the desktop's
// settings where the desktop has them (GNOME: org.gnome.desktop.peripherals.mouse through dconf,
// without waiting for it). Returns the desktop that got them ("gnome") or "none".
std::string ApplyPointerValues(const PointerValues& values, const std::string& recordPath);

// The desktop whose settings take pointer values here ("gnome", through dconf), or "none".
std::string PointerSettingsDesktop();

// The GNOME keys for the values, as a "dconf load" document.
std::string GnomeMouseKeys(const PointerValues& values);

}  // namespace quillet::platform
