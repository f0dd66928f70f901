#include "configurator/StatusArea.h"

#include <string>

#include "configurator/AgentStatusQuery.h"
#include "configurator/ConfigMainDialog.h"
#include "skin/controls/CStatusLine.h"
#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

using skin::CStatusLine;

namespace {

QString Text(StatusMessage message)
{
    return skin::ToQString(skin::ReadSkinValue("STATUS_TEXT", std::to_string(int(message))));
}

CStatusLine::Tone Tone(StatusMessage message)
{
    return IsProblem(message) ? CStatusLine::Tone::Problem : CStatusLine::Tone::Good;
}

}  // namespace

StatusArea::StatusArea(ConfigMainDialog& dialog) : WindowArea(dialog) {}
StatusArea::~StatusArea() = default;

CStatusLine* StatusArea::line() const { return line_; }

void StatusArea::layout(bool first)
{
    if (first) {
        line_ = new CStatusLine(&dialog_);
        line_->setObjectName(QStringLiteral("status"));
    }
    const skin::SkinRect r = skin::ParseSkinRect(skin::ReadSkinValue("STATUS_POS", "1"));
    line_->setGeometry(skin::ToQRect(r));
    line_->setAccessibleDescription(skin::ToQString(r.text));
    showNow();
    if (first) askAgent();
}

void StatusArea::show(bool visible)
{
    if (line_) line_->setVisible(visible);
}

void StatusArea::askAgent()
{
    if (!line_) return;
    AgentStatusQuery::Ask(line_, [this](std::optional<AgentDetails> agent) { showConnection(agent); });
}

void StatusArea::showConnection(const std::optional<AgentDetails>& agent)
{
    connection_ = ConnectionMessage(agent);
    showNow();
}

void StatusArea::showApplyOutcome(bool written, bool agentAnswered)
{
    if (!written || !agentAnswered || !line_) {
        showMessage(ApplyMessage(written, std::nullopt));
        return;
    }
    // The agent applied before it answered: its state now holds how that ended.
    AgentStatusQuery::Ask(line_, [this](std::optional<AgentDetails> agent) {
        showMessage(ApplyMessage(true, agent));
        showConnection(agent);
    });
}

void StatusArea::showMessage(StatusMessage message)
{
    message_ = message;
    if (line_) line_->showMessage(Text(message), Tone(message), kMessageMs);
}

void StatusArea::showNow()
{
    if (!line_) return;
    if (connection_) line_->setState(Text(*connection_), Tone(*connection_));
    // A message still showing is worded again in the language now chosen.
    if (message_ && line_->showingMessage()) line_->showMessage(Text(*message_), Tone(*message_), kMessageMs);
}

}  // namespace quillet::configurator
