#include "desktop/pointer/PointerBackendChoice.h"

#include "desktop/pointer/CombinedPointer.h"
#include "desktop/pointer/GsettingsPointer.h"
#include "desktop/pointer/KdeGlobalsPointer.h"
#include "desktop/pointer/KwinPointer.h"
#include "desktop/pointer/SwayPointer.h"
#include "desktop/pointer/XInputPointer.h"
#include "desktop/pointer/XfceGlobalPointer.h"
#include "desktop/pointer/XfcePointer.h"

#include <cstdlib>
#include <sstream>

namespace quillet::platform {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string DetectPointerDesktop()
{
    const bool wayland = !Env("WAYLAND_DISPLAY").empty() || Lower(Env("XDG_SESSION_TYPE")) == "wayland";
    std::istringstream desktops(Lower(Env("XDG_CURRENT_DESKTOP")));
    std::string d;
    while (std::getline(desktops, d, ':')) {
        if (d == "kde")
            return wayland ? "kwin" : "kde-x11";
        if (d == "sway")
            return "sway";
        if (d == "xfce")
            return "xfce";
        if (d == "mate")
            return "mate";
        if (d == "x-cinnamon" || d == "cinnamon")
            return "cinnamon";
        if (d == "gnome" || d == "gnome-classic" || d == "gnome-flashback" || d == "ubuntu" || d == "unity" ||
            d == "budgie" || d == "pantheon")
            return "gnome";
    }
    if (!Env("SWAYSOCK").empty())
        return "sway";
    if (!wayland && !Env("DISPLAY").empty())
        return "x11";
    return "none";
}

std::unique_ptr<PointerBackend> MakePointerBackend(const std::string& desktop)
{
    if (desktop == "gnome")
        return std::make_unique<GsettingsPointer>(GsettingsPointer::Flavour::Gnome);
    if (desktop == "cinnamon")
        return std::make_unique<GsettingsPointer>(GsettingsPointer::Flavour::Cinnamon);
    if (desktop == "mate")
        return std::make_unique<GsettingsPointer>(GsettingsPointer::Flavour::Mate);
    if (desktop == "sway")
        return std::make_unique<SwayPointer>();
    if (desktop == "xfce")
        return MakeXfceBackend("/sys", MakeXlibInputAccess());
    if (desktop == "x11")
        return std::make_unique<XInputPointer>(MakeXlibInputAccess());
    if (desktop == "kwin")
        // The wheel goes to our mouse's scroll factor, so KDE's global wheel lines stay as they are.
        return std::make_unique<CombinedPointer>("kwin", "a wheel that scrolls a page; the double-click time goes to every mouse",
                                                 std::make_unique<KwinPointer>(),
                                                 std::make_unique<KdeGlobalsPointer>(false));
    if (desktop == "kde-x11")
        return std::make_unique<CombinedPointer>(
            "kde-x11", "the double-click time and wheel lines go to every mouse (KDE's own settings)",
            std::make_unique<XInputPointer>(MakeXlibInputAccess()), std::make_unique<KdeGlobalsPointer>(true));
    return nullptr;
}

std::unique_ptr<PointerBackend> MakeXfceBackend(const std::string& sysRoot, std::unique_ptr<XInputAccess> x)
{
    return std::make_unique<CombinedPointer>("xfce", XfcePointer().CannotSet(),
                                             std::make_unique<XfcePointer>(sysRoot, std::move(x)),
                                             std::make_unique<XfceGlobalPointer>());
}

}  // namespace quillet::platform
