#pragma once
// The two texts of the tray menu, from section "TRAY_STRING" of the language file that the
// language setting selects ("Lan/skin_En.ini" for 1, "Lan/skin_Cs.ini" otherwise).

#include <string>
#include <utility>

namespace quillet::agent {

// A missing key gives an empty text; a missing file (a broken installation) gives English texts
// so that the menu stays usable.
std::pair<std::string, std::string> TrayMenuTexts(const std::string& programFolder, int language);

}  // namespace quillet::agent
