#include "agent/AgentTrace.h"

Q_LOGGING_CATEGORY(lcAgent, "quillet.agent", QtWarningMsg)

namespace quillet::agent {

void Trace(const std::string& line)
{
    std::string text = line;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    qCDebug(lcAgent).noquote() << QString::fromStdString(text);
}

}  // namespace quillet::agent
