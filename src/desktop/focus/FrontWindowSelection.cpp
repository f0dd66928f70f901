#include "desktop/focus/FrontWindowSelection.h"

#include "desktop/focus/GnomeFrontWindow.h"
#include "desktop/focus/KWinFrontWindow.h"
#include "desktop/focus/SwayFrontWindow.h"
#include "desktop/focus/X11FrontWindow.h"

namespace quillet::platform {

namespace {

QString Env(const char* name)
{
    return qEnvironmentVariable(name);
}

bool DesktopIs(const QString& desktops, const char* name)
{
    // XDG_CURRENT_DESKTOP is a colon-separated list ("ubuntu:GNOME").
    const QStringList list = desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return list.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

// GNOME Shell, not one of the desktops that name GNOME beside their own window manager.
bool GnomeShellDesktop(const QString& desktops)
{
    return DesktopIs(desktops, "GNOME") && !DesktopIs(desktops, "GNOME-Flashback") && !DesktopIs(desktops, "Budgie");
}

}  // namespace

FrontWindowChoice ChooseFrontWindowSource()
{
    using Kind = FrontWindowChoice::Kind;
    const QString desktops = Env("XDG_CURRENT_DESKTOP");
    const bool wayland = !Env("WAYLAND_DISPLAY").isEmpty() || Env("XDG_SESSION_TYPE").compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
    if (wayland && !Env("SWAYSOCK").isEmpty())
        return {Kind::Sway, QStringLiteral("sway"),
                QStringLiteral("window events of the compositor's IPC (%1)").arg(Env("SWAYSOCK"))};
    // On X11 as on Wayland: one source, so that the same program rules match in both sessions.
    if (GnomeShellDesktop(desktops))
        return {Kind::Gnome, QStringLiteral("gnome-shell-extension"),
                QStringLiteral("the GNOME Shell extension %1").arg(QString::fromLatin1(GnomeFrontWindow::kExtensionUuid))};
    if (wayland) {
        if (DesktopIs(desktops, "KDE"))
            return {Kind::KWin, QStringLiteral("kwin"), QStringLiteral("a KWin script reporting the active window")};
        return {Kind::None, QStringLiteral("none"),
                QStringLiteral("this Wayland desktop (%1) tells no program which window is in front: "
                               "profiles do not follow programs there")
                    .arg(desktops.isEmpty() ? QStringLiteral("unknown") : desktops)};
    }
    if (!Env("DISPLAY").isEmpty())
        return {Kind::X11, QStringLiteral("x11"),
                QStringLiteral("the window manager's _NET_ACTIVE_WINDOW on display %1").arg(Env("DISPLAY"))};
    return {Kind::None, QStringLiteral("none"),
            QStringLiteral("no desktop session (neither WAYLAND_DISPLAY nor DISPLAY is set)")};
}

std::unique_ptr<FrontWindowSource> CreateFrontWindowSource(const FrontWindowChoice& choice, QObject* parent)
{
    switch (choice.kind) {
    case FrontWindowChoice::Kind::X11:
        return std::make_unique<X11FrontWindow>(parent);
    case FrontWindowChoice::Kind::Sway:
        return std::make_unique<SwayFrontWindow>(Env("SWAYSOCK"), parent);
    case FrontWindowChoice::Kind::KWin:
        return std::make_unique<KWinFrontWindow>(parent);
    case FrontWindowChoice::Kind::Gnome:
        return std::make_unique<GnomeFrontWindow>(parent);
    case FrontWindowChoice::Kind::None:
        break;
    }
    return nullptr;
}

}  // namespace quillet::platform
