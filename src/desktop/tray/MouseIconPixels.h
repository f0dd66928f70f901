#pragma once
// The agent's own tray picture, drawn without a toolkit: a dark mouse with a coral outline and
// wheel line, in any size. Standard library only, so that the agent need not load a GUI library
// to hand its icon to the desktop.

#include <cstdint>
#include <vector>

namespace quillet::platform {

// size × size pixels, rows top to bottom, each 0xAARRGGBB (not premultiplied).
std::vector<std::uint32_t> DrawMouseIcon(int size);

}  // namespace quillet::platform
