#pragma once
// The agent's diagnostic trace lines (category "quillet.agent", off unless QT_LOGGING_RULES
// switches it on, e.g. QT_LOGGING_RULES="quillet.agent.debug=true").

#include <QLoggingCategory>

#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcAgent)

namespace quillet::agent {
void Trace(const std::string& line);
}
