#include "configurator/MacroPanel.h"

#include "configurator/ConfigMainDialog.h"

namespace quillet::configurator {

MacroPanel::MacroPanel(ConfigMainDialog& dialog) : ConfigPage(dialog) {}
MacroPanel::~MacroPanel() = default;

bool MacroPanel::chooseMacroForButton(int) { return false; }
bool MacroPanel::choosePatternForButton(int) { return false; }

}  // namespace quillet::configurator
