#pragma once
// Text from other programs (window classes, executable names) made safe to print: a terminal
// takes control characters as commands and a newline as the start of another line of ours.

#include <string>
#include <string_view>

namespace quillet::cli {

// Control characters (C0, DEL, C1) as \n, \t, \e or \xHH, a backslash as \\, bytes that are no
// UTF-8 as \xHH; everything else as it is.
std::string TerminalText(std::string_view text);

}  // namespace quillet::cli
