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
    // Sends msg (wParam 0, lParam 0) to the agent and waits for its answer, showing the wait
    // cursor; false when the agent's window does not exist or does not answer.
    static bool SendWaiting(quint32 msg);
};

}  // namespace quillet::configurator
