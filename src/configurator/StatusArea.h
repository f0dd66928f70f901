#pragma once
// The status line in the window's frame: whether the mouse is connected (as the agent says)
// and, for a while, the outcome of OK or Apply or why help could not be shown.

#include <QPointer>

#include <optional>

#include "configurator/WindowArea.h"
#include "configurator/rules/AgentState.h"

namespace quillet::skin {
class CStatusLine;
}

namespace quillet::configurator {

class StatusArea : public WindowArea {
public:
    // How long the outcome of a command stays before the connection state returns.
    static constexpr int kMessageMs = 8000;

    explicit StatusArea(ConfigMainDialog& dialog);
    ~StatusArea() override;

    // Creates the line and asks the agent (first), or places and words it again.
    void layout(bool first) override;
    void show(bool visible) override;

    // Asks the agent again (after it reported a read-back of the mouse).
    void askAgent();
    // What the agent answered (nullopt: it did not); also what askAgent leads to.
    void showConnection(const std::optional<AgentDetails>& agent);
    // OK or Apply ended: the settings file was written or not; the agent took the request or not.
    void showApplyOutcome(bool written, bool agentAnswered);
    void showMessage(StatusMessage message);

    skin::CStatusLine* line() const;

private:
    void showNow();

    QPointer<skin::CStatusLine> line_;
    std::optional<StatusMessage> connection_;
    std::optional<StatusMessage> message_;
};

}  // namespace quillet::configurator
