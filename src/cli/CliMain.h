#pragma once

namespace quillet::cli {

// Dispatches to the subcommand named by argv[1]; returns the exit status.
int CliMain(int argc, char** argv);

}  // namespace quillet::cli
