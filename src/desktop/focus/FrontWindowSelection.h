#pragma once
// Which desktop can tell the front window, and the source that asks it.

#include <QString>

#include <memory>

class QObject;

namespace quillet::platform {

class FrontWindowSource;

struct FrontWindowChoice {
    enum class Kind { X11, Sway, KWin, Gnome, None };
    Kind kind = Kind::None;
    QString name;    // "x11", "sway", "kwin", "gnome-shell-extension", "none"
    QString detail;  // what it uses, or why there is none
};

// From the session's environment (WAYLAND_DISPLAY, SWAYSOCK, XDG_CURRENT_DESKTOP, DISPLAY).
FrontWindowChoice ChooseFrontWindowSource();
// The source for a choice; null for Kind::None.
std::unique_ptr<FrontWindowSource> CreateFrontWindowSource(const FrontWindowChoice& choice, QObject* parent = nullptr);

}  // namespace quillet::platform
