#pragma once
// What the sensitivity page shows for the mouse's step codes: DPI figures and polling rates.

#include <string>

namespace quillet::configurator {

// Codes with a DPI figure: 0 ("X", no resolution) to 7.
inline constexpr int kDpiCodeCount = 8;
inline constexpr int kPollingCodeCount = 4;

// The DPI figure of a code, 0 for code 0 and -1 for codes the table does not know.
int DpiFigure(int code);
// "X" for code 0, the figure for codes 1 to 7, "#<code>" for any other code (the settings file
// accepts code 8, which has no figure; it is shown as it is and kept until another is picked).
std::string DpiText(int code);
// The report rate in Hz of a polling code, -1 outside 0 to 3.
int PollingFigure(int code);
// "125Hz" to "1000Hz"; empty outside 0 to 3.
std::string PollingText(int code);

}  // namespace quillet::configurator
