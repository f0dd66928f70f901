#pragma once
// The macro and pattern panel on every page: the two name lists, their tabs and the list
// commands; and the choice of a macro or pattern for a button of the buttons page.
// (Stub: filled in by its owner.)

#include "configurator/ConfigPage.h"

namespace quillet::configurator {

class MacroPanel : public ConfigPage {
public:
    explicit MacroPanel(ConfigMainDialog& dialog);
    ~MacroPanel() override;

    // Lets the user choose the macro (function 0xA6) or recoil pattern (0xA7) of mouse button
    // `button` (0..7) of the current profile and assigns it; true when the button was assigned.
    bool chooseMacroForButton(int button);
    bool choosePatternForButton(int button);
};

}  // namespace quillet::configurator
