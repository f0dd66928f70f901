// Which desktop takes the pointer values, from the session's environment.
#include "desktop/pointer/PointerBackendChoice.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

using namespace quillet::platform;

namespace {

TEST(PointerDesktopChoice, FromTheSessionsEnvironment)
{
    struct Row {
        const char* desktop;
        const char* session;
        const char* wayland;
        const char* display;
        const char* swaysock;
        const char* want;
    };
    const Row rows[] = {
        {"KDE", "wayland", "wayland-0", "", "", "kwin"},
        {"KDE", "x11", "", ":0", "", "kde-x11"},
        {"sway", "wayland", "wayland-1", "", "", "sway"},
        {"", "wayland", "wayland-1", "", "/run/user/1000/sway-ipc.sock", "sway"},
        {"XFCE", "x11", "", ":0", "", "xfce"},
        {"MATE", "x11", "", ":0", "", "mate"},
        {"X-Cinnamon", "x11", "", ":0", "", "cinnamon"},
        {"ubuntu:GNOME", "wayland", "wayland-0", "", "", "gnome"},
        {"Budgie:GNOME", "x11", "", ":0", "", "gnome"},
        {"i3", "x11", "", ":0", "", "x11"},
        {"", "", "", ":1", "", "x11"},
        {"Hyprland", "wayland", "wayland-1", "", "", "none"},
        {"", "tty", "", "", "", "none"},
    };
    quillet::test::ScopedEnv env;
    for (const Row& r : rows) {
        env.set("XDG_CURRENT_DESKTOP", r.desktop);
        env.set("XDG_SESSION_TYPE", r.session);
        env.set("WAYLAND_DISPLAY", r.wayland);
        env.set("DISPLAY", r.display);
        env.set("SWAYSOCK", r.swaysock);
        EXPECT_EQ(DetectPointerDesktop(), r.want) << r.desktop << " " << r.session;
        const auto backend = MakePointerBackend(r.want);
        EXPECT_EQ(backend ? backend->Name() : "none", r.want);
    }
}

}  // namespace
