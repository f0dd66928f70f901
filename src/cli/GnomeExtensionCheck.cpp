#include "cli/GnomeExtensionCheck.h"

#include "desktop/focus/GnomeFrontWindow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStandardPaths>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quillet::cli {

namespace {

using Result = DoctorCheck::Result;
using platform::GnomeFrontWindow;

const std::string kUuid = GnomeFrontWindow::kExtensionUuid;

// The shell's own numbers (its ExtensionState).
std::string StateName(int state)
{
    switch (state) {
    case 1: return "enabled";
    case 2: return "disabled";
    case 3: return "stopped by an error";
    case 4: return "not made for this version of GNOME Shell";
    case 6: return "installed but not switched on";
    default: return "in state " + std::to_string(state);
    }
}

// What the shell says of the extension: its state, 0 when it does not know it, nothing when
// the shell does not answer.
std::optional<int> ShellState()
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(GnomeFrontWindow::kShellService),
                                                       QStringLiteral("/org/gnome/Shell"),
                                                       QStringLiteral("org.gnome.Shell.Extensions"),
                                                       QStringLiteral("GetExtensionInfo"));
    call << QString::fromStdString(kUuid);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariantMap info = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    return info.contains(QStringLiteral("state")) ? info.value(QStringLiteral("state")).toInt() : 0;
}

// Whether the agent's GNOME source has heard from the shell; nothing when no agent serves it.
std::optional<bool> AgentHears()
{
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(GnomeFrontWindow::kServiceName),
                                                      QString::fromLatin1(GnomeFrontWindow::kObjectPath),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.norvale.Quillet.FrontWindow") << QStringLiteral("HeardFromShell");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return qdbus_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

}  // namespace

DoctorCheck GnomeExtensionCheck(bool listed)
{
    const Result problem = listed ? Result::Problem : Result::Info;
    const std::string name = "GNOME Shell extension " + kUuid;
    const std::string enable = "gnome-extensions enable " + kUuid + ", then (on Wayland) log out and in again";
    const QString metadata = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("gnome-shell/extensions/%1/metadata.json").arg(QString::fromStdString(kUuid)));
    if (metadata.isEmpty())
        return {"front-window", problem, "the " + name + " is not installed: profiles do not follow programs",
                "install the norvale-quillet package again (the extension goes to "
                "/usr/share/gnome-shell/extensions/" + kUuid + "), then " + enable};
    const std::string where = " (" + metadata.chopped(int(sizeof "/metadata.json") - 1).toStdString() + ")";
    const std::optional<int> state = ShellState();
    if (!state)
        return {"front-window", Result::Info,
                "the " + name + " is installed" + where + "; GNOME Shell does not answer on this session bus, so "
                "whether it is enabled is unknown", ""};
    if (*state == 0)
        return {"front-window", problem,
                "the " + name + " is installed" + where + " but GNOME Shell has not seen it yet",
                "log out and in again (GNOME Shell looks for new extensions at login), then " + enable};
    if (*state != 1)
        return {"front-window", problem, "the " + name + " is " + StateName(*state) + where, enable};
    const std::optional<bool> hears = AgentHears();
    if (!hears)
        return {"front-window", Result::Info, "the " + name + " is enabled; no agent takes its calls (the agent is not running, or it "
                "started outside this GNOME session)", ""};
    if (!*hears)
        return {"front-window", problem, "the " + name + " is enabled but the agent has not heard from it",
                "gnome-extensions disable " + kUuid + "; " + enable};
    return {"front-window", Result::Ok,
            "profiles follow the program in front through the " + name + ", which talks to the agent", ""};
}

}  // namespace quillet::cli
