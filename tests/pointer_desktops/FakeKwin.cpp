// Stand-in for KWin's input devices on the session bus (org.kde.KWin): the manager object with
// "devicesSysNames" and one object per device with KWin's property names and types. Devices come
// from the command line as "sysName|vendor|product|name". For the test, "org.example.FakeKWin"
// has Remove(s) (the device goes away) on the manager object.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

const QString kManagerPath = QStringLiteral("/org/kde/KWin/InputDevice");

class FakeKwin : public QDBusVirtualObject {
public:
    explicit FakeKwin(const QStringList& devices)
    {
        for (const QString& spec : devices) {
            const QStringList f = spec.split(QLatin1Char('|'));
            if (f.size() != 4)
                continue;
            QVariantMap p;
            p["sysName"] = f[0];
            p["vendor"] = QVariant::fromValue(f[1].toUInt());
            p["product"] = QVariant::fromValue(f[2].toUInt());
            p["name"] = f[3];
            p["pointer"] = true;
            p["touchpad"] = false;
            p["pointerAcceleration"] = 0.0;
            p["pointerAccelerationProfileFlat"] = false;
            p["pointerAccelerationProfileAdaptive"] = true;
            p["scrollFactor"] = 1.0;
            order_ << f[0];
            devices_[f[0]] = p;
        }
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString path = message.path();
        const QList<QVariant> args = message.arguments();
        if (message.interface() == "org.example.FakeKWin" && message.member() == "Remove" && args.size() == 1) {
            devices_.remove(args[0].toString());
            order_.removeAll(args[0].toString());
            return connection.send(message.createReply());
        }
        if (message.interface() != "org.freedesktop.DBus.Properties" || args.size() < 2)
            return false;
        const QString property = args[1].toString();
        if (path == kManagerPath) {
            if (message.member() == "Get" && property == "devicesSysNames")
                return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(order_))));
            return connection.send(message.createErrorReply(QDBusError::UnknownProperty, property));
        }
        const QString sysName = path.mid(kManagerPath.size() + 1);
        if (!devices_.contains(sysName))
            return connection.send(message.createErrorReply(QDBusError::UnknownObject, path));
        QVariantMap& device = devices_[sysName];
        if (!device.contains(property))
            return connection.send(message.createErrorReply(QDBusError::UnknownProperty, property));
        if (message.member() == "Get")
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(device[property]))));
        if (message.member() == "Set" && args.size() == 3) {
            QVariant value = args[2].value<QDBusVariant>().variant();
            if (value.metaType() != device[property].metaType())
                return connection.send(message.createErrorReply(QDBusError::InvalidArgs, "wrong type for " + property));
            if (property == "pointerAcceleration")
                value = std::clamp(value.toDouble(), -1.0, 1.0);
            device[property] = value;
            std::printf("set %s %s %s\n", qPrintable(sysName), qPrintable(property), qPrintable(value.toString()));
            std::fflush(stdout);
            return connection.send(message.createReply());
        }
        return false;
    }

private:
    QStringList order_;
    QMap<QString, QVariantMap> devices_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FakeKwin kwin(app.arguments().mid(1));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(kManagerPath, &kwin, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.kde.KWin"))) {
        std::fprintf(stderr, "fake_kwin: cannot take org.kde.KWin on the session bus\n");
        return 1;
    }
    return app.exec();
}
