#pragma once
// Whether an icon theme on this machine has an icon of a given name, so that a tray host is
// only given a name it can resolve (else it shows nothing where our own picture would do).
// Standard library only.

#include <string>

namespace quillet::platform {

// Looks in the icon folders of the XDG data folders and ~/.icons, two levels into each theme
// (e.g. "48x48/devices" or "devices/22"), for name.svg or name.png.
bool IconThemeHas(const std::string& name);

}  // namespace quillet::platform
