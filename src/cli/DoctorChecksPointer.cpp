#include "cli/DoctorChecksPointer.h"

#include "cli/DoctorChecksHost.h"
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/PointerValues.h"

#include <QStandardPaths>
#include <QString>

#include <cstdlib>

namespace quillet::cli {

namespace {

using Result = DoctorCheck::Result;

// The desktop's name for people and the tool (with its Debian package) its backend calls.
struct PointerDesktopInfo {
    const char* name;
    const char* label;
    const char* tool;
    const char* package;
};
constexpr PointerDesktopInfo kPointerDesktops[] = {
    {"gnome", "GNOME's mouse settings (gsettings)", "gsettings", "libglib2.0-bin"},
    {"cinnamon", "Cinnamon's mouse settings (gsettings)", "gsettings", "libglib2.0-bin"},
    {"mate", "MATE's mouse settings (gsettings)", "gsettings", "libglib2.0-bin"},
    {"kwin", "KWin's settings for this mouse (KDE Plasma on Wayland) and kdeglobals", "", ""},
    {"kde-x11", "the X server's settings for this mouse and kdeglobals (KDE Plasma on X11)", "", ""},
    {"sway", "sway's settings for this mouse (swaymsg)", "swaymsg", "sway"},
    {"xfce", "XFCE's settings for this mouse (xfconf-query)", "xfconf-query", "xfconf"},
    {"x11", "the X server's settings for this mouse (XInput)", "", ""},
};

}  // namespace

DoctorCheck PointerDesktopCheck(bool simulated)
{
    const std::string desktop = platform::PointerSettingsDesktop();
    const PointerDesktopInfo* info = nullptr;
    for (const PointerDesktopInfo& d : kPointerDesktops)
        if (desktop == d.name)
            info = &d;
    const std::string record = platform::PointerRecordPath();
    if (!info) {
        const char* name = std::getenv("XDG_CURRENT_DESKTOP");
        return {"pointer", Result::Info,
                std::string("this desktop (") + (name && *name ? name : "unknown") +
                    ") takes no pointer settings from us: they are recorded in " + record + " only",
                ""};
    }
    const std::string backend = std::string("pointer settings go to ") + info->label + " [" + desktop + "]";
    if (*info->tool && QStandardPaths::findExecutable(QString::fromLatin1(info->tool)).isEmpty()) {
        // Advice that fits the system: a package that is there already is not the fix.
        const bool installed = PackageInstalled(info->package);
        return {"pointer", Result::Problem, backend + ", but " + info->tool + " is not found on PATH",
                installed ? std::string(info->package) + " is installed: check that /usr/bin is on the agent's PATH"
                          : std::string("sudo apt install ") + info->package};
    }
    // What the desktop did when the agent last handed it the values.
    const platform::PointerOutcome outcome = platform::ReadPointerOutcome(record);
    const std::string limits = platform::PointerSettingsLimits();
    const std::string cannot = limits.empty() ? "" : "; it cannot take: " + limits;
    const std::string note = outcome.note.empty() ? "" : "; " + outcome.note;
    if (outcome.state == "waiting") {
        if (simulated)
            return {"pointer", Result::Info,
                    backend + "; " + outcome.detail + " (the simulated mouse has no input device a desktop could list)",
                    ""};
        return {"pointer", Result::Problem, backend + "; " + outcome.detail,
                "the settings follow as soon as the desktop lists the mouse's pointer; if it never does, replug the "
                "mouse"};
    }
    if (outcome.state == "refused")
        return {"pointer", Result::Problem, backend + "; it refused the profile's values: " + outcome.detail,
                "check that the desktop's settings service runs, then apply again"};
    if (outcome.state == "damaged")
        return {"pointer", Result::Problem, backend + "; " + outcome.detail,
                "once the desktop's pointer settings are as you want them: 'mv " + record + " " + record + ".old'"};
    // gsettings cannot tell a key nobody set from one set to its default; dconf can.
    const char* gsettingsBackend = std::getenv("GSETTINGS_BACKEND");
    std::string unset;
    if (std::string(info->tool) == "gsettings" && (!gsettingsBackend || std::string(gsettingsBackend) == "dconf") &&
        QStandardPaths::findExecutable(QStringLiteral("dconf")).isEmpty() && !PackageInstalled("dconf-cli"))
        unset = "; without dconf (package dconf-cli) the keys you never set come back set to their defaults";
    return {"pointer", Result::Info, backend + cannot + note + unset, ""};
}

}  // namespace quillet::cli
