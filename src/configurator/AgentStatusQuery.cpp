#include "configurator/AgentStatusQuery.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"

namespace quillet::configurator {

void AgentStatusQuery::Ask(QObject* context, std::function<void(std::optional<AgentDetails>)> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        ipc::BusNameForTitle(QString::fromLatin1(ipc::kAgentTitle)), QStringLiteral("/org/norvale/Quillet/Agent"),
        QStringLiteral("org.norvale.Quillet.Agent"), QStringLiteral("Details"));
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         const QDBusPendingReply<QVariantMap> reply = *w;
                         if (reply.isError()) {
                             done(std::nullopt);
                             return;
                         }
                         done(Read(reply.value()));
                     });
}

AgentDetails AgentStatusQuery::Read(const QVariantMap& details)
{
    AgentDetails agent;
    agent.devicePresent = details.value(QStringLiteral("devicePresent")).toBool();
    agent.simulated = details.value(QStringLiteral("simulated")).toBool();
    agent.accessDenied = details.value(QStringLiteral("deviceAccessDenied")).toBool();
    agent.lastApply = details.value(QStringLiteral("lastApply"), QStringLiteral("none")).toString().toStdString();
    return agent;
}

}  // namespace quillet::configurator
