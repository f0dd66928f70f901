#pragma once
// The notification-area icon: shown and hidden on request, reporting an activation (a click in a
// status notifier host, a double click in an XEmbed tray) as the mouse message WM_LBUTTONDBLCLK,
// with a two-item menu whose texts are asked for each time it opens and whose choice comes back
// as a command number.
//
// The icon is a status notifier item with its menu exported over D-Bus, which needs no GUI
// library in this process. Where no status notifier host runs but an X11 display does (an XEmbed
// tray), a small helper program shows the same item in Qt's XEmbed tray and is started only
// then. Nothing is registered until the icon is first shown.
//
// The item and its menu may be served on a bus thread of their own (setBusThread): then the
// texts callback runs on that thread, and the signals are emitted there.

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QDBusServiceWatcher;
class QProcess;
class QThread;

namespace quillet::platform {

class DBusMenuAdaptor;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // opening: the menu is about to open (false: texts for hosts that copy the menu up front).
    using MenuTexts = std::function<std::pair<QString, QString>(bool opening)>;

    // xembedHelper: the program that shows the item in an XEmbed tray (empty: none).
    TrayIcon(const QString& tooltip, int firstCommand, int secondCommand, MenuTexts texts,
             QString xembedHelper = QString(), QObject* parent = nullptr);
    ~TrayIcon() override;

    // Before the first show: where the item and menu answer the panels (nullptr: this thread).
    void setBusThread(QThread* thread) { busThread_ = thread; }

    void show();
    void hide();
    bool shown() const { return shown_; }

    // Asks the tray to open the menu (texts asked for afresh).
    void popupMenu();

    // The item's bus name while it is shown, e.g. "org.kde.StatusNotifierItem-1234-1".
    QString serviceName() const { return service_; }

    // Whether the desktop has a tray the icon can go in: a status notifier host or an XEmbed tray.
    static bool HostAvailable();

Q_SIGNALS:
    void mouseMessage(quint32 message);
    void commandChosen(int command);

private Q_SLOTS:
    void onHostChanged();

private:
    void exportObjects();
    void registerWithWatcher();
    void followHost();
    void useHelper(bool wanted);
    void stopHelper();
    // On the menu's thread.
    void refreshTexts(bool opening);
    // Runs `work` on the menu's thread, without waiting for it.
    void onMenuThread(std::function<void()> work);

    QString tooltip_;
    int firstCommand_;
    int secondCommand_;
    MenuTexts texts_;
    QString xembedHelper_;
    bool shown_ = false;
    bool exported_ = false;
    QString service_;
    QObject* itemObject_ = nullptr;
    QObject* menuObject_ = nullptr;
    DBusMenuAdaptor* menu_ = nullptr;
    QDBusServiceWatcher* watcher_ = nullptr;
    QProcess* helper_ = nullptr;
    QThread* busThread_ = nullptr;
};

}  // namespace quillet::platform
