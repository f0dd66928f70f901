#pragma once
// The mouse as it presents itself: its ids, its HID collections and the answers of a mouse that
// left the factory (the reports of the default profile). The simulated mouse and the kernel-level
// test mouse are both made from it.

#include <cstdint>

#include "device/sim/MouseDescription.h"

namespace quillet::device {

// One node per collection, as the Windows HID stack shows the mouse: the pointer (input report
// 1), the DPI stage (input report 2, 4 bytes), settings (feature 3, 40 bytes), buttons
// (feature 4, 2049 bytes) and reset (feature 6, 8 bytes). Nodes 1 to 4 carry the answers.
sim::MouseDescription StandardMouseDescription();

}  // namespace quillet::device
