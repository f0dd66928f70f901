#pragma once
// Which desktop takes the pointer values in this session, and its backend.

#include <memory>
#include <string>

#include "desktop/pointer/PointerBackend.h"
#include "desktop/pointer/XInputAccess.h"

namespace quillet::platform {

// "kwin" (KDE Plasma on Wayland), "kde-x11", "sway", "xfce", "gnome" (also Ubuntu, Unity,
// Budgie, Pantheon), "cinnamon", "mate", "x11" (any other X11 session) or "none", from
// XDG_CURRENT_DESKTOP, the session type and the displays.
std::string DetectPointerDesktop();

// The backend of such a name; nullptr for "none" and unknown names.
std::unique_ptr<PointerBackend> MakePointerBackend(const std::string& desktop);

// XFCE's: our mouse's input devices under `sysRoot` (as /sys), the X server `x` (may be nullptr).
std::unique_ptr<PointerBackend> MakeXfceBackend(const std::string& sysRoot, std::unique_ptr<XInputAccess> x);

}  // namespace quillet::platform
