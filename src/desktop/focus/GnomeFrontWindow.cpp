#include "desktop/focus/GnomeFrontWindow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>

namespace quillet::platform {

namespace {

QString ShellService()
{
    return QString::fromLatin1(GnomeFrontWindow::kShellService);
}

}  // namespace

// The watcher is a child as well as a member, so it moves with us to the thread that serves us.
GnomeFrontWindow::GnomeFrontWindow(QObject* parent) : FrontWindowSource(parent), watcher_(this) {}

GnomeFrontWindow::~GnomeFrontWindow()
{
    if (!registered_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(kServiceName));
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
}

bool GnomeFrontWindow::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error_ = QStringLiteral("no session bus");
        return false;
    }
    // Watch before asking, so no change of owner falls between the two.
    watcher_.setConnection(bus);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    watcher_.addWatchedService(ShellService());
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) {
                ShellOwnerChanged(oldOwner, newOwner);
            });
    const QDBusReply<QString> owner = bus.interface()->serviceOwner(ShellService());
    shellOwner_ = owner.isValid() ? owner.value() : QString();

    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this,
                            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableProperties)) {
        error_ = QStringLiteral("cannot serve %1 on the session bus").arg(QString::fromLatin1(kObjectPath));
        return false;
    }
    if (!bus.registerService(QString::fromLatin1(kServiceName))) {
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        error_ = QStringLiteral("the bus name %1 is taken (%2)")
                     .arg(QString::fromLatin1(kServiceName), bus.lastError().message());
        return false;
    }
    registered_ = true;
    return true;
}

void GnomeFrontWindow::ShellOwnerChanged(const QString& oldOwner, const QString& newOwner)
{
    shellOwner_ = newOwner;
    heard_ = false;
    // The window the old shell told us of is nothing we can vouch for any more; a new shell's
    // extension tells us afresh once it is enabled.
    if (!oldOwner.isEmpty() && front_) {
        front_ = false;
        Q_EMIT frontChanged(FrontWindowInfo{});
    }
}

void GnomeFrontWindow::Focused(const QString& wmClass, const QString& instance, uint pid)
{
    if (calledFromDBus()) {
        const QString sender = message().service();
        if (sender.isEmpty() || sender != shellOwner_) {
            // The owner may have changed before its signal reached us.
            const QDBusReply<QString> owner = connection().interface()->serviceOwner(ShellService());
            if (owner.isValid() && !owner.value().isEmpty())
                shellOwner_ = owner.value();
            if (sender.isEmpty() || sender != shellOwner_) {
                sendErrorReply(QDBusError::AccessDenied,
                               QStringLiteral("only the GNOME Shell tells which window is in front"));
                return;
            }
        }
    }
    heard_ = true;
    FrontWindowInfo info;
    info.executable = ExecutableOfProcess(pid);
    info.instance = instance;
    info.windowClass = wmClass;
    front_ = !(info == FrontWindowInfo{});
    Q_EMIT frontChanged(info);
}

}  // namespace quillet::platform
