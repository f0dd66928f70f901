#pragma once
// A desktop panel as the tray sees it: owns "org.kde.StatusNotifierWatcher" with a host
// registered, keeps the items that register with it, and reads and clicks an item over the
// bus as a panel does. Calls wait while processing events, so the item may live in this process.

#include "desktop/tray/TrayBusTypes.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QStringList>

#include <atomic>
#include <mutex>

namespace quillet::test {

class TestPanel : public QDBusVirtualObject {
public:
    static inline const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

    explicit TestPanel(QDBusConnection bus) : bus_(bus)
    {
        platform::RegisterTrayBusTypes();
        bus_.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), this);
        registered_ = bus_.registerService(kWatcher);
    }
    ~TestPanel() override
    {
        bus_.unregisterService(kWatcher);
        bus_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
    bool registered() const { return registered_; }
    QStringList items() const
    {
        std::lock_guard lock(mutex_);
        return items_;
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QVariant answer;
        if (message.member() == QLatin1String("RegisterStatusNotifierItem")) {
            std::lock_guard lock(mutex_);  // virtual objects are called on the bus thread
            items_ << message.arguments().value(0).toString();
        } else if (message.member() == QLatin1String("Get")) {
            const QString name = message.arguments().value(1).toString();
            if (name == QLatin1String("IsStatusNotifierHostRegistered"))
                answer = QVariant::fromValue(QDBusVariant(host_.load()));
            else if (name == QLatin1String("RegisteredStatusNotifierItems"))
                answer = QVariant::fromValue(QDBusVariant(items()));
            else
                answer = QVariant::fromValue(QDBusVariant(0));
        } else {
            return false;
        }
        QDBusMessage reply = message.createReply();
        if (answer.isValid())
            reply << answer;
        connection.send(reply);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    // A call to the item's service; an invalid message when it gave no answer.
    QDBusMessage Call(const QString& service, const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args = {}) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(args);
        QDBusPendingCall pending = bus_.asyncCall(call, 10000);
        QElapsedTimer clock;
        clock.start();
        while (!pending.isFinished() && clock.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return pending.isFinished() ? pending.reply() : QDBusMessage();
    }
    QVariant ItemProperty(const QString& service, const QString& name) const
    {
        const QDBusMessage reply = Call(service, QStringLiteral("/StatusNotifierItem"),
                                        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.kde.StatusNotifierItem"), name});
        return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }
    // What a panel does before it opens the menu: AboutToShow, then the layout's labels.
    QStringList OpenMenu(const QString& service) const
    {
        const QString path = MenuPath(service);
        Call(service, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"), {0});
        const QDBusMessage reply = Call(service, path, QStringLiteral("com.canonical.dbusmenu"),
                                        QStringLiteral("GetLayout"), {0, -1, QStringList()});
        platform::MenuLayoutItem root;
        if (reply.arguments().size() == 2)
            qvariant_cast<QDBusArgument>(reply.arguments().at(1)) >> root;
        QStringList labels;
        for (const platform::MenuLayoutItem& item : root.children)
            labels << item.properties.value(QStringLiteral("label")).toString();
        return labels;
    }
    void ClickMenuItem(const QString& service, int id) const
    {
        Call(service, MenuPath(service), QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"),
             {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
    }
    void Activate(const QString& service) const
    {
        Call(service, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
             QStringLiteral("Activate"), {10, 10});
    }
    bool OnBus(const QString& service) const { return bus_.interface()->isServiceRegistered(service); }
    // The host (the panel that shows the items) goes or comes while the watcher stays.
    void SetHost(bool registered)
    {
        host_ = registered;
        bus_.send(QDBusMessage::createSignal(QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                             registered ? QStringLiteral("StatusNotifierHostRegistered")
                                                        : QStringLiteral("StatusNotifierHostUnregistered")));
    }

private:
    QString MenuPath(const QString& service) const
    {
        return qvariant_cast<QDBusObjectPath>(ItemProperty(service, QStringLiteral("Menu"))).path();
    }

    QDBusConnection bus_;
    bool registered_ = false;
    std::atomic<bool> host_{true};
    mutable std::mutex mutex_;
    QStringList items_;
};

}  // namespace quillet::test
