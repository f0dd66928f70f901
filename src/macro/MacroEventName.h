#pragma once
// What the lists show for one event: the key or button name, or the delay row text.
#include <string>
#include <string_view>
#include "events/MacroEvent.h"

namespace quillet {

// The name of a key or mouse-button code; codes 1, 2, 4, 8 and 16 are always mouse buttons.
// Empty for a code without a name.
std::string MacroEventName(int code);

// "<prefix><ms> <suffix>".
std::string DelayRowText(std::string_view prefix, int milliseconds, std::string_view suffix);

}  // namespace quillet
