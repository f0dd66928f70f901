#pragma once
// The front window on GNOME (Wayland and X11 alike): our shell extension calls Focused on the
// bus name below with the focused window's WM class (the app id on Wayland), its instance and
// its pid, whenever they change. Only calls from the current owner of org.gnome.Shell count.
// When the shell goes (it restarts, or ends) or the extension is disabled, no window is in
// front until the shell tells us again.

#include "desktop/focus/FrontWindowSource.h"

#include <QDBusContext>
#include <QDBusServiceWatcher>

namespace quillet::platform {

class GnomeFrontWindow : public FrontWindowSource, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.FrontWindow")
    // For doctor: the extension talks to us.
    Q_PROPERTY(bool HeardFromShell READ heardFromShell SCRIPTABLE true)
public:
    // The extension calls this name; it is taken only once the object below answers.
    static constexpr const char* kServiceName = "org.norvale.Quillet.FrontWindow";
    static constexpr const char* kObjectPath = "/org/norvale/Quillet/FrontWindow";
    static constexpr const char* kExtensionUuid = "quillet-front-window@norvale.example";
    static constexpr const char* kShellService = "org.gnome.Shell";

    explicit GnomeFrontWindow(QObject* parent = nullptr);
    ~GnomeFrontWindow() override;

    bool start() override;
    // The shell has told us of a window since we started or since it last (re)started.
    bool heardFromShell() const { return heard_; }

public Q_SLOTS:
    // Called by the extension; anyone but the shell gets an access-denied error.
    Q_SCRIPTABLE void Focused(const QString& wmClass, const QString& instance, uint pid);

private:
    void ShellOwnerChanged(const QString& oldOwner, const QString& newOwner);

    QDBusServiceWatcher watcher_;
    QString shellOwner_;   // the shell's unique bus name, as last seen
    bool heard_ = false;
    bool front_ = false;   // a window of the shell's is in front as far as we know
    bool registered_ = false;
};

}  // namespace quillet::platform
