#pragma once
// Shows a status notifier item of another process in Qt's tray (XEmbed on X11): its title,
// icon and exported menu, read over the session bus as a panel reads them. A double click
// activates the item; the menu's texts are read afresh each time it opens. Ends the program
// when the item leaves the bus.

#include <QDBusServiceWatcher>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

namespace quillet::platform {

class XEmbedTrayProxy : public QObject {
    Q_OBJECT
public:
    explicit XEmbedTrayProxy(const QString& service, QObject* parent = nullptr);

    // False when the item is not on the bus.
    bool start();

    // Whether a tray click of this kind activates the item: an XEmbed tray reports a double
    // click as a click and then a double click, and the click alone must do nothing.
    static bool ActivatesItem(QSystemTrayIcon::ActivationReason reason);

private Q_SLOTS:
    void onActivationRequested(int id, uint timestamp);
    void onLayoutUpdated(uint revision, int parent);

private:
    QVariant itemProperty(const QString& name) const;
    void fillMenu(bool opening);

    QString service_;
    QString menuPath_;
    QSystemTrayIcon icon_;
    QMenu menu_;
    QDBusServiceWatcher watcher_;
};

}  // namespace quillet::platform
