#pragma once
// doctor's pointer check: which desktop takes the pointer settings and what it did with them.

#include "cli/DoctorChecks.h"

namespace quillet::cli {

// `simulated`: the agent serves the simulated mouse, which no desktop lists as a device.
DoctorCheck PointerDesktopCheck(bool simulated);

}  // namespace quillet::cli
