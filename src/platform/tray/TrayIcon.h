#pragma once
// The notification-area icon: shown and hidden on request, reporting a double click and the
// context request as the mouse messages WM_LBUTTONDBLCLK and WM_RBUTTONDOWN, and showing a
// two-item menu whose choice comes back as a command number.
// The platform icon is made when it is first shown, so an agent without a mouse carries none.

#include <QObject>
#include <QString>

#include <cstdint>

class QSystemTrayIcon;

namespace quillet::platform {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(const QString& tooltip, QObject* parent = nullptr);
    ~TrayIcon() override;

    void show();
    void hide();
    bool visible() const;

    // Shows a menu at the pointer with two items; the chosen one is reported as commandChosen.
    void popupMenu(const QString& first, int firstCommand, const QString& second, int secondCommand);

Q_SIGNALS:
    void mouseMessage(quint32 message);
    void commandChosen(int command);

private:
    QString tooltip_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace quillet::platform
