#pragma once
// doctor on GNOME: whether our shell extension is installed, enabled and talking to the agent.

#include "cli/DoctorChecks.h"

namespace quillet::cli {

// `listed`: programs are listed for profiles, so a silent extension is a problem, not a note.
DoctorCheck GnomeExtensionCheck(bool listed);

}  // namespace quillet::cli
