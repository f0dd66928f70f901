#include "configurator/ButtonFunctionRules.h"

namespace quillet::configurator {

std::vector<MenuEntry> FunctionMenuEntries(bool gamingMode)
{
    std::vector<MenuEntry> entries;
    for (int code = 0xA0; code <= 0xAB; ++code) entries.push_back({code, {}});
    auto fill = [&](int index, int first, int last) {
        for (int c = first; c <= last; ++c) entries[std::size_t(index)].subCodes.push_back(c);
    };
    fill(kCodeShortcutMenu - 0xA0, 0xC0, 0xCA);
    fill(kCodeSystemMenu - 0xA0, 0xD0, 0xD7);
    fill(kCodeMediaMenu - 0xA0, 0xE0, 0xE6);
    if (gamingMode)
        for (int code = fn::kOneKeyFirst; code <= fn::kOneKeyLast; ++code) entries.push_back({code, {}});
    return entries;
}

PickResult PickFunction(ProfileSettings& profile, int button, int code, int subCode)
{
    auto othersHolding = [&](auto predicate) {
        int n = 0;
        for (int i = 0; i < kButtonCount; ++i)
            if (i != button && predicate(profile.buttons[std::size_t(i)].function)) ++n;
        return n;
    };
    if (code != kCodeLeft && othersHolding([](int f) { return f == kCodeLeft; }) == 0)
        return {PickStep::Refused, kWarnLeftButton};
    if (button < 0 || button >= kButtonCount) return {PickStep::Ignored};

    ButtonAssignment& a = profile.buttons[std::size_t(button)];
    if (code == kCodeMacro || code == kCodePattern) {
        const int macroButtons = othersHolding([](int f) { return f == kCodeMacro || f == kCodePattern; });
        if (macroButtons >= kMaxMacroButtons && a.function != code) return {PickStep::Refused, kWarnTooManyMacros};
        if (a.source < 0 || a.source > 99) a.source = 0;
        return {code == kCodeMacro ? PickStep::ChooseMacro : PickStep::ChoosePattern};
    }
    const bool fromSubMenu = code == kCodeShortcutMenu || code == kCodeSystemMenu || code == kCodeMediaMenu;
    const int stored = fromSubMenu ? subCode : code;
    if (!IsValidFunctionCode(stored)) return {PickStep::Ignored};
    a.function = uint8_t(stored);
    a.eventCount = 0;
    a.events = {};
    a.repeatType = 0;
    a.repeatCount = 0;
    a.source = 0;
    return {PickStep::Assigned};
}

}  // namespace quillet::configurator
