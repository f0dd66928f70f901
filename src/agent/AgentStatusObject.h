#pragma once
// /org/norvale/Quillet/Agent, interface org.norvale.Quillet.Agent: what `quilletctl status` shows.

#include <QObject>
#include <QVariantMap>

#include <atomic>
#include <optional>

#include "agent/CMyWnd.h"

namespace quillet::agent {

// Lives on a thread of its own, so status is answered while the window's thread waits on the
// mouse: then with the state the window gave last.
class AgentStatusObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.Agent")
public:
    explicit AgentStatusObject(CMyWnd* window);
    // The window is going: answer from the last state seen instead of asking it.
    void WindowClosing() { closing_ = true; }

public Q_SLOTS:
    // Whether a mouse is attached; the active profile number, its current DPI stage (from 0)
    // and whether the tray icon is shown.
    bool Status(int& activeProfile, int& dpiStage, bool& trayShown);
    // All of the agent's state by name (a{sv}); names are only ever added:
    // devicePresent (b), activeProfile (i), dpiStage (i), trayShown (b), trayHost (b: a tray
    // the icon can go in, status notifier or XEmbed), simulated (b),
    // deviceAccessDenied (b: the mouse is there but may not be opened; devicePresent is then
    // false), lastApply and lastReset (s: "none", "ok", "no-mouse", "refused", "may-not-open",
    // "no-answer", "unreadable-settings" for an apply that found the settings file unreadable),
    // frontProgram (s: the front window's executable, else its class; empty when unknown),
    // programProfile (b: a program's profile is on the mouse for the time being; activeProfile
    // is then that profile's slot; only once the mouse took it), programNotSwitched (s: why
    // the last switch to a program's profile was not made; empty when it was),
    // frontWindowSource (s: "x11", "sway", "kwin", "gnome-shell-extension", "none"),
    // pointer (s: what became of the pointer settings: "applied", "waiting" for the desktop to
    // list the mouse, "not-taken" by this desktop, "refused", "damaged" record, "given-back",
    // "none"), pointerDesktop (s: the desktop's backend), pointerDetail (s: what happened, in
    // the desktop's terms), pointerNote (s: what the desktop kept although it took the rest),
    // pointerCannotTake (s: the settings this desktop has none for).
    QVariantMap Details();

private:
    CMyWnd::Status Query();

    CMyWnd* window_;
    std::atomic<bool> closing_{false};
    std::optional<CMyWnd::Status> last_;  // the last answer the window gave
};

}  // namespace quillet::agent
