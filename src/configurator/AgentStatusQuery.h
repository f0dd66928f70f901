#pragma once
// Asks the agent for its state over the session bus without waiting for the answer: the
// window keeps painting and taking input meanwhile.

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "configurator/rules/AgentState.h"

namespace quillet::configurator {

class AgentStatusQuery {
public:
    static constexpr int kTimeoutMs = 5000;
    // done runs on the event loop of `context`, with nullopt when the agent did not answer;
    // never when context is gone by then.
    static void Ask(QObject* context, std::function<void(std::optional<AgentDetails>)> done);
    // The agent's Details answer, by name; a name it does not send keeps its default.
    static AgentDetails Read(const QVariantMap& details);
};

}  // namespace quillet::configurator
