#pragma once
// /org/norvale/Quillet/Agent, interface org.norvale.Quillet.Agent: what `quilletctl status` shows.

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "agent/CMyWnd.h"

namespace quillet::agent {

// Lives on a thread of its own and never waits for the window's thread. A question is passed
// to the window's thread, which answers it once what was queued before it is done; while a
// device command waits on the mouse, the state the window published last (before the message
// that started the command) is the answer at once.
class AgentStatusObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvale.Quillet.Agent")
public:
    explicit AgentStatusObject(CMyWnd* window);
    // The window is going: answer from the last state seen instead of asking it.
    void WindowClosing();
    // The window's thread, between two messages: the state to answer with while a command runs.
    void Publish(const CMyWnd::Status& now);
    // The window's thread, as a device command starts: everyone waiting gets the published
    // state, and so does everyone asking until the command ends.
    void CommandStarting();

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
    struct Question {
        uint64_t id = 0;
        QDBusMessage call;
        bool details = false;
        bool trayHost = false;  // asked of the panel here, never on the window's thread
    };
    // Answers the call being served now, later or at once.
    void Ask(bool details);
    void AnswerOne(uint64_t id);  // the window's thread
    void Reply(const Question& question, const CMyWnd::Status& status) const;

    CMyWnd* window_;
    std::mutex lock_;
    bool closing_ = false;
    std::optional<CMyWnd::Status> last_;  // the last state the window published or answered with
    std::vector<Question> waiting_;
    uint64_t nextId_ = 1;
};

}  // namespace quillet::agent
