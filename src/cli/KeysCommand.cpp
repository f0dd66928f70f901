#include <cstdio>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "keys/KeyTable.h"

namespace quillet::cli {

namespace {

int RunKeys(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {}, {});
    if (!args.ok()) return UsageError(args.error());
    if (!args.positional().empty()) return UsageError("keys takes no argument '" + args.positional()[0] + "'");
    std::cout << "CODE  VK    USAGE  NAME\n";
    for (const KeyTableRow& row : KeyTable()) {
        char line[64];
        char vk[8] = "-";
        char usage[8] = "-";
        if (row.virtualKey) std::snprintf(vk, sizeof vk, "0x%02X", row.virtualKey);
        if (row.hasUsage) std::snprintf(usage, sizeof usage, "0x%02X", row.usage);
        std::snprintf(line, sizeof line, "0x%02X  %-4s  %-5s  ", row.code, vk, usage);
        std::cout << line << row.name << '\n';
    }
    return 0;
}

}  // namespace

const Command kKeysCommand = {
    "keys", "keys",
    "Prints the mouse's key table: each key code that a macro can hold, the virtual key that\n"
    "records it (- when none does), the keyboard usage the mouse receives for it (- when the\n"
    "code has none) and its name as the macro editor shows it.",
    RunKeys};

}  // namespace quillet::cli
