#pragma once
// Finding skin pictures the way the configurator does: below the program folder, every
// path component matched without regard to case ("skins" = "Skins").
#include <optional>
#include <string>
#include <vector>

#include "SkinLayout.h"

namespace quillet::skintools {

// The existing file for a relative path like "Skins/Menu/DPI_menu_normal.jpg", or nothing.
std::optional<std::string> ResolvePicture(const std::string& programFolder, const std::string& relative);

// The files a control built from this rectangle loads: the picture set of its name (with
// the "btnPng" rule: shared set "btnPng" plus the icon set after the first "_"). Only the
// normal file of each set is required; the others fall back to it.
std::vector<std::string> ButtonSetFiles(const LayoutRect& rect);
// A slider loads its set and the "_bar" thumb set.
std::vector<std::string> SliderSetFiles(const LayoutRect& rect);

}  // namespace quillet::skintools
