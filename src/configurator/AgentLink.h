#pragma once
// The configurator's side of the agent: starting it when its window is missing, and
// synchronous messages to it with the wait cursor shown.

#include <QString>
#include <QtGlobal>

namespace quillet::configurator {

class AgentLink {
public:
    // Milliseconds the configurator waits after starting the agent, so the agent's
    // read-back can land first.
    static constexpr int kStartWaitMs = 1000;

    // When no agent window exists: starts "hid" from programFolder (no shell) and waits
    // kStartWaitMs with the event loop running. True when it started one.
    static bool StartIfMissing(const QString& programFolder);
    // At most this long the window waits for the agent's answer: a hung agent must not freeze it.
    static constexpr int kAnswerWaitMs = 5000;

    enum class Answer { Answered, Missing, Silent };
    // Sends msg (wParam 0, lParam 0) to the agent and waits for its answer (at most
    // kAnswerWaitMs), showing the wait cursor.
    static Answer Send(quint32 msg);
    // Send, true when the agent answered.
    static bool SendWaiting(quint32 msg) { return Send(msg) == Answer::Answered; }
};

}  // namespace quillet::configurator
