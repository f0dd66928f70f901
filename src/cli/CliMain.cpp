#include "cli/CliMain.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Command.h"
#include "platform/os/version/Version.h"

namespace quillet::cli {

namespace {

void PrintUsage(std::ostream& out)
{
    out << "usage: quilletctl COMMAND [ARGS...]\n"
           "       quilletctl help [COMMAND]\n"
           "       quilletctl --version\n\n"
           "Reads and changes the Norvale Quillet settings and talks to the device agent.\n\n"
           "commands:\n";
    for (const Command& c : AllCommands())
        out << "  " << c.usage << '\n';
    out << "\n'quilletctl help COMMAND' or 'quilletctl COMMAND --help' tells more about one command.\n"
           "Exit status: 0 done, 1 failed, 2 the command line cannot be used.\n";
}

const Command* FindCommand(const std::string& name)
{
    for (const Command& c : AllCommands())
        if (name == c.name)
            return &c;
    return nullptr;
}

int PrintHelp(const Command& c)
{
    std::cout << "usage: quilletctl " << c.usage << "\n\n" << c.help << '\n';
    return 0;
}

int Run(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(std::cerr);
        return kUsageStatus;
    }
    const std::string name = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (name == "--help" || name == "-h" || name == "help") {
        if (args.empty()) {
            PrintUsage(std::cout);
            return 0;
        }
        const Command* c = args.size() == 1 ? FindCommand(args[0]) : nullptr;
        if (!c) {
            UsageError(args.size() == 1 ? "no command '" + args[0] + "'" : "help takes one command name");
            PrintUsage(std::cerr);
            return kUsageStatus;
        }
        return PrintHelp(*c);
    }
    if (name == "--version") {
        if (!args.empty()) {
            UsageError("--version takes no arguments");
            PrintUsage(std::cerr);
            return kUsageStatus;
        }
        std::cout << "quilletctl " << version::kVersion << '\n';
        return 0;
    }
    const Command* c = FindCommand(name);
    if (!c) {
        UsageError(name.rfind('-', 0) == 0 ? "unknown option '" + name + "'" : "unknown command '" + name + "'");
        PrintUsage(std::cerr);
        return kUsageStatus;
    }
    for (const std::string& a : args)
        if (a == "--help" || a == "-h")
            return PrintHelp(*c);
    const int status = c->run(args);
    if (status == kUsageStatus)
        std::cerr << "usage: quilletctl " << c->usage << '\n';
    return status;
}

}  // namespace

int CliMain(int argc, char** argv)
{
    int status = Run(argc, argv);
    // Output that did not arrive (a full disk, a closed pipe) is a failure, whatever the command did.
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int reason = flushFailed ? errno : 0;
    std::cout.flush();
    if (!std::cout || flushFailed || std::ferror(stdout)) {
        Fail(std::string("cannot write to standard output") + (reason ? ": " + std::string(std::strerror(reason)) : ""));
        if (status == 0)
            status = 1;
    }
    return status;
}

}  // namespace quillet::cli
