#include "desktop/session/SessionWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace quillet::platform {

namespace {

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QVariant GetProperty(QDBusConnection& bus, const QString& path, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kLogin1, path, kProperties, QStringLiteral("Get"));
    call << kSessionInterface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

}  // namespace

SessionWatcher::SessionWatcher(QObject* parent) : QObject(parent)
{
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        // "auto" names the caller's own session; signals come from its real path.
        const QString id = GetProperty(system, QStringLiteral("/org/freedesktop/login1/session/auto"),
                                       QStringLiteral("Id")).toString();
        if (!id.isEmpty()) {
            QDBusMessage call = QDBusMessage::createMethodCall(kLogin1, QStringLiteral("/org/freedesktop/login1"),
                                                               QStringLiteral("org.freedesktop.login1.Manager"),
                                                               QStringLiteral("GetSession"));
            call << id;
            const QDBusMessage reply = system.call(call, QDBus::Block, 2000);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                sessionPath_ = reply.arguments().constFirst().value<QDBusObjectPath>().path();
        }
        if (!sessionPath_.isEmpty()) {
            locked_ = GetProperty(system, sessionPath_, QStringLiteral("LockedHint")).toBool();
            logind_ = system.connect(kLogin1, sessionPath_, kSessionInterface, QStringLiteral("Lock"), this,
                                     SLOT(onLock()));
            logind_ = system.connect(kLogin1, sessionPath_, kSessionInterface, QStringLiteral("Unlock"), this,
                                     SLOT(onUnlock())) && logind_;
            logind_ = system.connect(kLogin1, sessionPath_, kProperties, QStringLiteral("PropertiesChanged"), this,
                                     SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))) && logind_;
        }
    }
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        screenSaver_ = session.connect(QString(), QString(), QStringLiteral("org.freedesktop.ScreenSaver"),
                                       QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActive(bool)));
        session.connect(QString(), QString(), QStringLiteral("org.gnome.ScreenSaver"),
                        QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActive(bool)));
    }
}

void SessionWatcher::onLock() { setLocked(true); }
void SessionWatcher::onUnlock() { setLocked(false); }

void SessionWatcher::onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface != kSessionInterface)
        return;
    auto it = changed.constFind(QStringLiteral("LockedHint"));
    if (it != changed.constEnd())
        setLocked(it->toBool());
}

void SessionWatcher::onScreenSaverActive(bool active) { setLocked(active); }

void SessionWatcher::setLocked(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    Q_EMIT sessionChanged(locked ? kSessionLock : kSessionUnlock);
}

}  // namespace quillet::platform
