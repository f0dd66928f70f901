#pragma once
// The D-Bus structures of the status notifier item and of its exported menu, with their
// marshalling. Call RegisterTrayBusTypes() before any of them goes on the bus.

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quillet::platform {

// One picture of an icon: ARGB32, each pixel in network byte order (signature (iiay)).
struct TrayPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using TrayPixmapList = QList<TrayPixmap>;

// (sa(iiay)ss): icon name, pictures, title, description.
struct TrayToolTip {
    QString iconName;
    TrayPixmapList pixmaps;
    QString title;
    QString description;
};

// A menu item with its children, each child wrapped in a variant ((ia{sv}av)).
struct MenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<MenuLayoutItem> children;
};

// (ia{sv}): an item's properties.
struct MenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using MenuItemPropertiesList = QList<MenuItemProperties>;

// (ias): names of properties an item no longer has.
struct MenuItemPropertyNames {
    int id = 0;
    QStringList names;
};
using MenuItemPropertyNamesList = QList<MenuItemPropertyNames>;

// (isvu): one event of an event group.
struct MenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using MenuEventList = QList<MenuEvent>;

void RegisterTrayBusTypes();

QDBusArgument& operator<<(QDBusArgument& arg, const TrayPixmap& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, TrayPixmap& value);
QDBusArgument& operator<<(QDBusArgument& arg, const TrayToolTip& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, TrayToolTip& value);
QDBusArgument& operator<<(QDBusArgument& arg, const MenuLayoutItem& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, MenuLayoutItem& value);
QDBusArgument& operator<<(QDBusArgument& arg, const MenuItemProperties& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, MenuItemProperties& value);
QDBusArgument& operator<<(QDBusArgument& arg, const MenuItemPropertyNames& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, MenuItemPropertyNames& value);
QDBusArgument& operator<<(QDBusArgument& arg, const MenuEvent& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, MenuEvent& value);

}  // namespace quillet::platform

Q_DECLARE_METATYPE(quillet::platform::TrayPixmap)
Q_DECLARE_METATYPE(quillet::platform::TrayToolTip)
Q_DECLARE_METATYPE(quillet::platform::MenuLayoutItem)
Q_DECLARE_METATYPE(quillet::platform::MenuItemProperties)
Q_DECLARE_METATYPE(quillet::platform::MenuItemPropertyNames)
Q_DECLARE_METATYPE(quillet::platform::MenuEvent)
