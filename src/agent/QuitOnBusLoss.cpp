#include "agent/QuitOnBusLoss.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

namespace quillet::agent {

QuitOnBusLoss::QuitOnBusLoss()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The bus library tells a lost connection as this local signal.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                QStringLiteral("Disconnected"), this, SLOT(onDisconnected()));
}

void QuitOnBusLoss::onDisconnected()
{
    std::fprintf(stderr, "norvale-quillet-agent: the session bus has gone; ending\n");
    QCoreApplication::exit(0);
}

}  // namespace quillet::agent
