#pragma once
// The rules of a pick in the button function menu, on the profile alone (no widgets).

#include <cstdint>
#include <vector>

#include "profile/ProfileSettings.h"

namespace quillet::configurator {

// Menu entry ids are the function codes.
inline constexpr int kCodeLeft = 0xA0;
inline constexpr int kCodeMacro = 0xA6;
inline constexpr int kCodePattern = 0xA7;
inline constexpr int kCodeShortcutMenu = 0xA8;
inline constexpr int kCodeSystemMenu = 0xA9;
inline constexpr int kCodeMediaMenu = 0xAA;
inline constexpr int kWarnLeftButton = 11;
inline constexpr int kWarnTooManyMacros = 17;
// At most this many buttons hold a macro or a pattern.
inline constexpr int kMaxMacroButtons = 4;

struct MenuEntry {
    int code;
    std::vector<int> subCodes;   // empty for an entry without a sub-menu
};

// The function menu's entries in order: 0xA0..0xAB, and 0xAC..0xB2 while gaming mode is on.
std::vector<MenuEntry> FunctionMenuEntries(bool gamingMode);

enum class PickStep {
    Assigned,       // the code was stored and the button's data cleared
    ChooseMacro,    // the caller lets the user choose a macro for the button
    ChoosePattern,  // ... or a recoil pattern
    Refused,        // a warning (see `warning`) and nothing changed
    Ignored,        // no button was clicked yet, or no function code: nothing changed
};

struct PickResult {
    PickStep step;
    int warning = 0;
};

// A pick of entry id `code` (sub-menu entry: `subCode`, else 0) for `button` (-1: none yet).
// Checks the left-button and the macro-count rules; for a macro or pattern brings the
// source number into 0..99 and leaves the rest to the selection; otherwise stores the code
// and clears the button's events, repeat and source.
PickResult PickFunction(ProfileSettings& profile, int button, int code, int subCode);

}  // namespace quillet::configurator
