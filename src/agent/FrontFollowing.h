#pragma once
// Follows the window in front: the desktop's front-window source reports each change, one
// single-shot timer waits for the front to settle, and the ProgramFollower decides which
// slot's profile goes on the mouse.

#include "agent/ProgramFollower.h"
#include "device/Clock.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QThread;

#include <memory>
#include <string>

namespace quillet::platform {
class FrontWindowSource;
struct FrontWindowInfo;
}  // namespace quillet::platform

namespace quillet::agent {

class FrontFollowing : public QObject {
    Q_OBJECT
public:
    FrontFollowing(device::Clock& clock, QObject* parent = nullptr);
    ~FrontFollowing() override;

    // Before Start: the source is started and served there (nullptr: this thread), so a desktop
    // calling us back is answered while this thread is busy; its reports are queued here.
    void SetBusThread(QThread* thread) { busThread_ = thread; }

    // Starts following with the desktop's own front-window source; `onMouse` is the slot the
    // mouse has now. Without a source the profiles simply do not follow programs.
    void Start(ProgramFollower::Hooks hooks, int onMouse);
    // The same with a given source, named as the status shows it ("x11", "sway", "kwin").
    void Start(ProgramFollower::Hooks hooks, int onMouse, std::unique_ptr<platform::FrontWindowSource> source,
               const QString& name);
    // Stops watching (the agent is ending).
    void Stop();

    // An apply or reset from outside wins (see ProgramFollower::Overridden).
    void Overridden(int onMouse);

    // The mouse is back holding `onMouse` (see ProgramFollower::Resync).
    void Resync(int onMouse);

    // The front window's executable, else its class, else its instance; empty: unknown.
    std::string FrontProgram() const;
    // A program's profile is on the mouse for the time being.
    bool ProgramInForce() const;
    // "x11", "sway", "kwin" or "none".
    const QString& SourceName() const { return sourceName_; }
    // Milliseconds until the pending decision, or -1 when none waits.
    int PendingMs() const { return settleTimer_.isActive() ? settleTimer_.interval() : -1; }

public Q_SLOTS:
    void OnFrontChanged(const quillet::platform::FrontWindowInfo& window);
    void Settle();

private:
    device::Clock& clock_;
    std::unique_ptr<ProgramFollower> follower_;
    QString sourceName_ = QStringLiteral("none");
    platform::FrontWindowSource* source_ = nullptr;  // a child, unless it lives on busThread_
    QThread* busThread_ = nullptr;
    QTimer settleTimer_;
};

}  // namespace quillet::agent
