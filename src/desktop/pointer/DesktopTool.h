#pragma once
// Runs one of the desktop's own command-line tools (gsettings, swaymsg, xfconf-query) and waits
// for it: a record must only say what the desktop really took.

#include <string>
#include <vector>

namespace quillet::platform {

// Runs `program` (found on PATH) with `arguments`; its trimmed standard output goes to `output`
// when given. On failure `error` names the call and what the tool said.
bool RunDesktopTool(const std::string& program, const std::vector<std::string>& arguments, std::string* output,
                    std::string& error);

// A number as the desktop tools read it: a decimal point whatever the session's locale.
std::string DecimalText(double value, int decimals);

}  // namespace quillet::platform
