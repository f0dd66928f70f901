#pragma once
// Hands pointer values to the desktop, remembers the desktop's own values before the first
// change and puts them back, and records what happened.

#include <string>
#include <utility>
#include <vector>

#include "desktop/pointer/PointerValues.h"

namespace quillet::platform {

// Applies the values through the desktop's own backend (PointerSettingsDesktop). Before the
// first change the desktop's own values are remembered in the record (`recordPath`, section
// "Desktop", with the backend's name); they stay there until RestoreDesktopPointer puts them
// back, so a second apply, or an agent that ended without restoring, never takes the profile's
// values for the desktop's. The values are then recorded (section "Mouse") with the desktop that
// took them (its backend's name, or "none") and, when the desktop refused them, "Error". Returns
// that desktop.
// A mouse just plugged in reaches the desktop's device list a moment after its hidraw node, so a
// desktop that looks for our mouse then gets a few short tries; later (an apply, a program
// switch) one look is enough, and a desktop that never lists it does not hold the agent up.
enum class MouseArrival { JustPlugged, Settled };
std::string ApplyPointerValues(const PointerValues& values, const std::string& recordPath,
                               MouseArrival arrival = MouseArrival::JustPlugged);

// The same through a given backend (nullptr: a desktop that takes nothing).
class PointerBackend;
std::string ApplyPointerValues(PointerBackend* backend, const PointerValues& values, const std::string& recordPath,
                               MouseArrival arrival = MouseArrival::JustPlugged);
bool RestoreDesktopPointer(PointerBackend* backend, const std::string& recordPath);

// The desktop whose settings take pointer values here ("gnome", "kwin", "sway", ...), or "none".
std::string PointerSettingsDesktop();

// What that desktop cannot take ("" when it takes everything or is "none").
std::string PointerSettingsLimits();

// Puts the remembered desktop values back and forgets them; true when there was nothing to put
// back or it worked. A failure is recorded ("Error") and the values stay remembered.
bool RestoreDesktopPointer(const std::string& recordPath);

// The GNOME keys for the values, in gsettings' value syntax.
std::vector<std::pair<std::string, std::string>> GnomeMouseSettings(const PointerValues& values);

}  // namespace quillet::platform
