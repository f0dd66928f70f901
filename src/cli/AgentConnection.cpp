#include "cli/AgentConnection.h"

#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QVariantMap>

#include <cstdio>
#include <memory>

namespace quillet::cli {

namespace {

const QString kSimulatedPath = QStringLiteral("/org/norvale/Quillet/SimulatedMouse");
const QString kSimulatedInterface = QStringLiteral("org.norvale.Quillet.SimulatedMouse");

QString AgentTitle()
{
    return QString::fromLatin1(ipc::kAgentTitle);
}

// Qt's bus connection wants an application object.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "quilletctl";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                  const QList<QVariant>& arguments = {}, int timeoutMs = 25000)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(ipc::BusNameForTitle(AgentTitle()), path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, timeoutMs);
}

bool Failed(const QDBusMessage& reply, std::string& error)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return false;
    error = "the agent did not answer: " + reply.errorMessage().toStdString();
    return true;
}

std::vector<uint8_t> Bytes(const QVariant& value)
{
    const QByteArray data = value.toByteArray();
    return std::vector<uint8_t>(data.begin(), data.end());
}

}  // namespace

std::string HexLine(const std::vector<uint8_t>& bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    char pair[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        out += pair;
    }
    return out;
}

AgentConnection::AgentConnection()
{
    EnsureApplication();
}

AgentConnection::~AgentConnection() = default;

bool AgentConnection::running() const
{
    return ipc::WindowExists(AgentTitle());
}

bool AgentConnection::send(uint32_t message)
{
    return ipc::SendToWindow(AgentTitle(), message, 0, 0).has_value();
}

std::optional<AgentConnection::Status> AgentConnection::status()
{
    const QDBusMessage reply = Call(QStringLiteral("/org/norvale/Quillet/Agent"),
                                    QStringLiteral("org.norvale.Quillet.Agent"), QStringLiteral("Details"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    const QVariantMap details = qdbus_cast<QVariantMap>(reply.arguments().front());
    Status status;
    status.devicePresent = details.value(QStringLiteral("devicePresent")).toBool();
    status.accessDenied = details.value(QStringLiteral("deviceAccessDenied")).toBool();
    status.activeProfile = details.value(QStringLiteral("activeProfile")).toInt();
    status.dpiStage = details.value(QStringLiteral("dpiStage")).toInt();
    status.trayShown = details.value(QStringLiteral("trayShown")).toBool();
    status.trayHost = details.value(QStringLiteral("trayHost")).toBool();
    status.simulated = details.value(QStringLiteral("simulated")).toBool();
    status.lastApply = details.value(QStringLiteral("lastApply"), QStringLiteral("none")).toString().toStdString();
    status.lastReset = details.value(QStringLiteral("lastReset"), QStringLiteral("none")).toString().toStdString();
    status.frontProgram = details.value(QStringLiteral("frontProgram")).toString().toStdString();
    status.programProfile = details.value(QStringLiteral("programProfile")).toBool();
    status.programNotSwitched = details.value(QStringLiteral("programNotSwitched")).toString().toStdString();
    status.frontWindowSource =
        details.value(QStringLiteral("frontWindowSource"), QStringLiteral("none")).toString().toStdString();
    status.pointer = details.value(QStringLiteral("pointer"), QStringLiteral("none")).toString().toStdString();
    status.pointerDesktop =
        details.value(QStringLiteral("pointerDesktop"), QStringLiteral("none")).toString().toStdString();
    status.pointerDetail = details.value(QStringLiteral("pointerDetail")).toString().toStdString();
    status.pointerNote = details.value(QStringLiteral("pointerNote")).toString().toStdString();
    status.pointerCannotTake = details.value(QStringLiteral("pointerCannotTake")).toString().toStdString();
    return status;
}

bool AgentConnection::simulated()
{
    // The bus library answers introspection itself, without waiting for the agent's window.
    const QDBusMessage reply = Call(QStringLiteral("/org/norvale/Quillet"),
                                    QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.arguments().value(0).toString().contains(QStringLiteral("<node name=\"SimulatedMouse\"/>"));
}

std::optional<AgentConnection::SimulatedState> AgentConnection::simulatedState(std::string& error)
{
    SimulatedState state;
    QDBusMessage reply = Call(kSimulatedPath, kSimulatedInterface, QStringLiteral("IsPlugged"));
    if (Failed(reply, error))
        return std::nullopt;
    state.plugged = reply.arguments().value(0).toBool();
    reply = Call(kSimulatedPath, kSimulatedInterface, QStringLiteral("PendingRefusals"));
    if (Failed(reply, error))
        return std::nullopt;
    state.pendingRefusals = reply.arguments().value(0).toInt();
    reply = Call(kSimulatedPath, kSimulatedInterface, QStringLiteral("SettingsReport"));
    if (Failed(reply, error))
        return std::nullopt;
    state.settings = Bytes(reply.arguments().value(0));
    reply = Call(kSimulatedPath, kSimulatedInterface, QStringLiteral("ButtonReport"));
    if (Failed(reply, error))
        return std::nullopt;
    state.buttons = Bytes(reply.arguments().value(0));
    return state;
}

std::optional<int> AgentConnection::pressDpiButton(std::string& error)
{
    const QDBusMessage reply = Call(kSimulatedPath, kSimulatedInterface, QStringLiteral("PressDpiButton"));
    if (Failed(reply, error))
        return std::nullopt;
    return reply.arguments().value(0).toInt();
}

bool AgentConnection::simulatedCall(const char* method, std::string& error, std::optional<int> argument)
{
    QList<QVariant> arguments;
    if (argument)
        arguments << *argument;
    const QDBusMessage reply =
        Call(kSimulatedPath, kSimulatedInterface, QString::fromLatin1(method), arguments);
    return !Failed(reply, error);
}

}  // namespace quillet::cli
