#pragma once
// The icon as a status notifier item (org.kde.StatusNotifierItem): what a panel asks for to
// draw it, and the clicks it reports. The menu is exported beside it (DBusMenuAdaptor).

#include "desktop/tray/TrayBusTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>

#include <functional>

namespace quillet::platform {

class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ noName)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(quillet::platform::TrayPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ noName)
    Q_PROPERTY(quillet::platform::TrayPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ noName)
    Q_PROPERTY(quillet::platform::TrayPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ noName)
    Q_PROPERTY(quillet::platform::TrayToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
public:
    struct Look {
        QString id;
        QString title;     // also the tooltip
        QString iconName;  // empty: the host draws the pictures
        TrayPixmapList pixmaps;
        QString menuPath;
    };

    StatusNotifierItemAdaptor(QObject* exported, Look look, std::function<void()> activated);

    QString category() const { return QStringLiteral("Hardware"); }
    QString id() const { return look_.id; }
    QString title() const { return look_.title; }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconName() const { return look_.iconName; }
    TrayPixmapList iconPixmap() const { return look_.pixmaps; }
    QString noName() const { return {}; }
    TrayPixmapList noPixmaps() const { return {}; }
    TrayToolTip toolTip() const { return {QString(), {}, look_.title, QString()}; }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(look_.menuPath); }

public Q_SLOTS:
    // A click on the icon: what a double click is in a tray that reports both.
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    // Hosts that show our exported menu themselves never ask for this; there is no menu of
    // our own to open here.
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    Look look_;
    std::function<void()> activated_;
};

}  // namespace quillet::platform
