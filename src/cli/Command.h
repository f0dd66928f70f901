#pragma once
// One subcommand of quilletctl.

#include <string>
#include <vector>

namespace quillet::cli {

struct Command {
    const char* name;     // first word on the command line
    const char* usage;    // one line: "show [--file PATH] [--profile N] [--json]"
    const char* help;     // what --help prints below the usage line
    int (*run)(const std::vector<std::string>& args);  // args after the name; returns the exit status
};

// Every command, in the order `quilletctl --help` lists them.
const std::vector<Command>& AllCommands();

}  // namespace quillet::cli
