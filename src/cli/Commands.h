#pragma once
// The command descriptions, one per file that implements them.

#include "cli/Command.h"

namespace quillet::cli {

}  // namespace quillet::cli
