#include "cli/Command.h"
#include "cli/Commands.h"

namespace quillet::cli {

const std::vector<Command>& AllCommands()
{
    static const std::vector<Command> commands = {
        // Each line comes from the command's own file (see Commands.h).
    };
    return commands;
}

}  // namespace quillet::cli
