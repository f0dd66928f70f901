#include "desktop/trayproxy/XEmbedTrayProxy.h"

#include "desktop/tray/DBusMenuAdaptor.h"
#include "desktop/tray/TrayBusTypes.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <QtEndian>

namespace quillet::platform {

namespace {

const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

QIcon IconFrom(const QString& name, const TrayPixmapList& pixmaps)
{
    QIcon icon;
    for (const TrayPixmap& p : pixmaps) {
        if (p.width <= 0 || p.height <= 0 || p.argb.size() != qsizetype(p.width) * p.height * 4)
            continue;
        QImage image(p.width, p.height, QImage::Format_ARGB32);
        const auto* source = reinterpret_cast<const uchar*>(p.argb.constData());
        for (int y = 0; y < p.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < p.width; ++x)
                line[x] = qFromBigEndian<quint32>(source + (qsizetype(y) * p.width + x) * 4);
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return name.isEmpty() ? icon : QIcon::fromTheme(name, icon);
}

}  // namespace

XEmbedTrayProxy::XEmbedTrayProxy(const QString& service, QObject* parent)
    : QObject(parent), service_(service),
      watcher_(service, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForUnregistration)
{
    RegisterTrayBusTypes();
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, qApp, &QCoreApplication::quit);
}

QVariant XEmbedTrayProxy::itemProperty(const QString& name) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(service_, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kItemInterface << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
}

bool XEmbedTrayProxy::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service_))
        return false;
    TrayPixmapList pixmaps;
    const QVariant pictures = itemProperty(QStringLiteral("IconPixmap"));
    if (pictures.canConvert<QDBusArgument>())
        qvariant_cast<QDBusArgument>(pictures) >> pixmaps;
    icon_.setIcon(IconFrom(itemProperty(QStringLiteral("IconName")).toString(), pixmaps));
    icon_.setToolTip(itemProperty(QStringLiteral("Title")).toString());
    menuPath_ = qvariant_cast<QDBusObjectPath>(itemProperty(QStringLiteral("Menu"))).path();

    if (!menuPath_.isEmpty()) {
        fillMenu(false);
        connect(&menu_, &QMenu::aboutToShow, this, [this] { fillMenu(true); });
        icon_.setContextMenu(&menu_);
        bus.connect(service_, menuPath_, kMenuInterface, QStringLiteral("ItemActivationRequested"), this,
                    SLOT(onActivationRequested(int, uint)));
        bus.connect(service_, menuPath_, kMenuInterface, QStringLiteral("LayoutUpdated"), this,
                    SLOT(onLayoutUpdated(uint, int)));
    }
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (!ActivatesItem(reason))
            return;
        const QPoint at = QCursor::pos();
        QDBusMessage call = QDBusMessage::createMethodCall(service_, kItemPath, kItemInterface, QStringLiteral("Activate"));
        call << at.x() << at.y();
        QDBusConnection::sessionBus().asyncCall(call);
    });
    icon_.show();
    return true;
}

bool XEmbedTrayProxy::ActivatesItem(QSystemTrayIcon::ActivationReason reason)
{
    return reason == QSystemTrayIcon::DoubleClick;
}

void XEmbedTrayProxy::fillMenu(bool opening)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (opening) {
        QDBusMessage aboutToShow = QDBusMessage::createMethodCall(service_, menuPath_, kMenuInterface,
                                                                  QStringLiteral("AboutToShow"));
        aboutToShow << 0;
        bus.call(aboutToShow, QDBus::Block, 5000);
    }
    QDBusMessage getLayout = QDBusMessage::createMethodCall(service_, menuPath_, kMenuInterface,
                                                            QStringLiteral("GetLayout"));
    getLayout << 0 << 1 << QStringList{QStringLiteral("label"), QStringLiteral("visible")};
    const QDBusMessage reply = bus.call(getLayout, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return;
    MenuLayoutItem root;
    qvariant_cast<QDBusArgument>(reply.arguments().at(1)) >> root;
    menu_.clear();
    for (const MenuLayoutItem& item : root.children) {
        if (!item.properties.value(QStringLiteral("visible"), true).toBool())
            continue;
        const int id = item.id;
        QAction* action = menu_.addAction(DBusMenuAdaptor::Unescaped(item.properties.value(QStringLiteral("label")).toString()));
        connect(action, &QAction::triggered, this, [this, id] {
            QDBusMessage event = QDBusMessage::createMethodCall(service_, menuPath_, kMenuInterface, QStringLiteral("Event"));
            event << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0u;
            QDBusConnection::sessionBus().asyncCall(event);
        });
    }
}

void XEmbedTrayProxy::onActivationRequested(int id, uint)
{
    if (id == 0 && !menu_.isVisible())
        menu_.popup(QCursor::pos());  // aboutToShow reads the texts
}

void XEmbedTrayProxy::onLayoutUpdated(uint, int)
{
    if (!menu_.isVisible())
        fillMenu(false);
}

}  // namespace quillet::platform
