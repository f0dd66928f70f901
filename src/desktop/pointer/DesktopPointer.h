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
// took them (its backend's name, or "none"), the outcome ("Outcome", see PointerOutcome) and,
// when the desktop did not take them all, "Error" in the desktop's terms. Returns that desktop.
// A desktop's settings for every mouse are applied whether or not it lists our mouse; those for
// our mouse alone wait until it does.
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
// back or it worked. A failure is recorded ("Error") and the values stay remembered. A record
// that is damaged is left as it is, and so is the desktop.
bool RestoreDesktopPointer(const std::string& recordPath);

// What became of the pointer values last, as the record tells it.
struct PointerOutcome {
    // "applied", "waiting" (the desktop lists no device of our mouse yet: what it takes for
    // every mouse is applied, the rest waits), "not-taken" (this desktop takes no pointer
    // settings), "refused", "damaged" (the record cannot be trusted: the desktop is left as it
    // is), "given-back" (the desktop has its own values again), "none" (nothing happened yet).
    std::string state = "none";
    std::string desktop = "none";  // the backend's name
    std::string detail;            // what happened, for people ("" when applied)
    std::string note;              // what the desktop kept from us although it took the rest
    std::string cannotTake;        // what the desktop has no setting for, for people
};
PointerOutcome ReadPointerOutcome(const std::string& recordPath);

// The GNOME keys for the values, in gsettings' value syntax.
std::vector<std::pair<std::string, std::string>> GnomeMouseSettings(const PointerValues& values);

}  // namespace quillet::platform
