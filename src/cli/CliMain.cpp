#include "cli/CliMain.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Command.h"
#include "platform/version/Version.h"

namespace quillet::cli {

namespace {

void PrintUsage(std::ostream& out)
{
    out << "usage: quilletctl COMMAND [ARGS...]\n"
           "       quilletctl --version\n\n"
           "Reads and changes the Norvale Quillet settings and talks to the device agent.\n\n"
           "commands:\n";
    for (const Command& c : AllCommands())
        out << "  " << c.usage << '\n';
    out << "\n'quilletctl COMMAND --help' tells more about one command.\n";
}

}  // namespace

int CliMain(int argc, char** argv)
{
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") ||
        !std::strcmp(argv[1], "help")) {
        PrintUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    const std::string name = argv[1];
    if (name == "--version" && argc == 2) {
        std::cout << "quilletctl " << version::kVersion << '\n';
        return 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& c : AllCommands()) {
        if (name != c.name)
            continue;
        for (const std::string& a : args) {
            if (a == "--help" || a == "-h") {
                std::cout << "usage: quilletctl " << c.usage << "\n\n" << c.help << '\n';
                return 0;
            }
        }
        return c.run(args);
    }
    Fail("unknown command '" + name + "' (see quilletctl --help)");
    return 2;
}

}  // namespace quillet::cli
