#pragma once
// The front window on sway and other compositors that speak its IPC ($SWAYSOCK): a subscription
// to window events; a "focus" event names the container's app_id (Wayland) or its X11 class and
// instance (XWayland), and its pid.

#include "desktop/focus/FrontWindowSource.h"

#include <QByteArray>
#include <optional>

class QLocalSocket;

namespace quillet::platform {

class SwayFrontWindow : public FrontWindowSource {
    Q_OBJECT
public:
    explicit SwayFrontWindow(const QString& socketPath, QObject* parent = nullptr);

    bool start() override;

    // The front window of one window event's JSON payload; nullopt for events that are no focus change.
    static std::optional<FrontWindowInfo> FromWindowEvent(const QByteArray& json);

private:
    void readMessages();

    QString socketPath_;
    QLocalSocket* socket_ = nullptr;
    QByteArray buffer_;
};

}  // namespace quillet::platform
