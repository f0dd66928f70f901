#pragma once
// The front window on KDE Plasma (Wayland): a small KWin script, loaded through KWin's
// scripting interface, calls us back over the session bus with the resource class and name
// and the pid of each window that becomes active. The script goes when we do.

#include "desktop/focus/FrontWindowSource.h"

#include <QDBusContext>

namespace quillet::platform {

class KWinFrontWindow : public FrontWindowSource, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.FrontWindow")
public:
    static constexpr const char* kObjectPath = "/org/norvale/Quillet/FrontWindow";
    static constexpr const char* kPluginName = "norvale-quillet-front-window";

    explicit KWinFrontWindow(QObject* parent = nullptr);
    ~KWinFrontWindow() override;

    bool start() override;

    // The script, calling back the bus name `service`.
    static QString Script(const QString& service);

public Q_SLOTS:
    // Called by the script; a call from anyone but KWin is ignored.
    Q_SCRIPTABLE void Activated(const QString& resourceClass, const QString& resourceName, const QString& pid);

private:
    bool callScripting(const QString& method, const QVariantList& args, QVariant* result = nullptr);

    QString scriptPath_;
    QString kwinOwner_;  // KWin's unique bus name, as last asked
    bool loaded_ = false;
};

}  // namespace quillet::platform
