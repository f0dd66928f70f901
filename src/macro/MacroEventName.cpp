#include "macro/MacroEventName.h"

#include "keys/KeyTable.h"

namespace quillet {

std::string MacroEventName(int code)
{
    switch (code) {
    case event_code::kLeftButton: return KeyCodeShortName(0xF0);
    case event_code::kRightButton: return KeyCodeShortName(0xF1);
    case event_code::kMiddleButton: return KeyCodeShortName(0xF2);
    case event_code::kBackButton: return KeyCodeShortName(0xF7);
    case event_code::kForwardButton: return KeyCodeShortName(0xF6);
    case event_code::kEnd:
    case event_code::kDelay:
    case event_code::kRecoilMove: return {};
    default: return KeyCodeShortName(code);
    }
}

std::string DelayRowText(std::string_view prefix, int milliseconds, std::string_view suffix)
{
    std::string text(prefix);
    text += std::to_string(milliseconds);
    text += ' ';
    text += suffix;
    return text;
}

}  // namespace quillet
