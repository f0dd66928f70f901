#pragma once
// The notification-area icon: shown and hidden on request, reporting a double click (or a
// StatusNotifierItem host's activation, its form of the same) as the mouse message WM_LBUTTONDBLCLK, with a two-item context menu whose texts are asked for each time it
// opens and whose choice comes back as a command number. The desktop opens the menu itself
// (StatusNotifierItem hosts through their menu protocol, XEmbed trays on a right click);
// popupMenu() opens the same menu at the pointer on request.
// The platform icon is made when it is first shown, so an agent without a mouse carries none.

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <optional>
#include <utility>

class QAction;
class QMenu;

namespace quillet::platform {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    // opening: the menu is about to open (false: texts for hosts that copy the menu up front).
    using MenuTexts = std::function<std::pair<QString, QString>(bool opening)>;

    TrayIcon(const QString& tooltip, int firstCommand, int secondCommand, MenuTexts texts,
             QObject* parent = nullptr);
    ~TrayIcon() override;

    void show();
    void hide();

    // Opens the menu at the pointer (texts asked for afresh).
    void popupMenu();

    // The mouse message an activation of the icon stands for, if any.
    static std::optional<quint32> MouseMessageFor(QSystemTrayIcon::ActivationReason reason,
                                                  bool statusNotifierHost);

Q_SIGNALS:
    void mouseMessage(quint32 message);
    void commandChosen(int command);

private:
    void ensureMenu();
    void refreshTexts(bool opening);

    QString tooltip_;
    int firstCommand_;
    int secondCommand_;
    MenuTexts texts_;
    QSystemTrayIcon* icon_ = nullptr;
    bool statusNotifierHost_ = false;  // the icon is a StatusNotifierItem (else XEmbed)
    QMenu* menu_ = nullptr;
    QAction* first_ = nullptr;
    QAction* second_ = nullptr;
};

}  // namespace quillet::platform
