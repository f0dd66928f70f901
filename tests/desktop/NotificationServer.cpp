#include "NotificationServer.h"

#include <QDBusConnection>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
}

bool NotificationServer::Register()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots) && bus.registerService(kService);
}

void NotificationServer::Unregister()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(kService);
    bus.unregisterObject(kPath);
}

quint32 NotificationServer::Notify(const QString& appName, quint32 replacesId, const QString& appIcon,
                                   const QString& summary, const QString& body, const QStringList&,
                                   const QVariantMap& hints, int expireTimeout)
{
    received_.push_back({appName, replacesId, appIcon, summary, body, hints, expireTimeout});
    return replacesId ? replacesId : ++nextId_;
}

QStringList NotificationServer::GetCapabilities()
{
    return {QStringLiteral("body")};
}

QString NotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("test");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("test notifications");
}
