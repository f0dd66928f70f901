#pragma once
// The text of a skin rectangle value: the pages name their sliders, switches and edits after the
// captions drawn beside them, for tooltips and accessibility tools.

#include <QString>

#include <string_view>

#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

inline QString SkinRectText(std::string_view section, std::string_view key)
{
    return skin::ToQString(skin::ParseSkinRect(skin::ReadSkinValue(section, key)).text);
}

}  // namespace quillet::configurator
