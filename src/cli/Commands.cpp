#include "cli/Commands.h"

namespace quillet::cli {

const std::vector<Command>& AllCommands()
{
    static const std::vector<Command> commands = {
        kShowCommand,
        kSetCommand,
        kGlobalCommand,
        kExportCommand,
        kImportCommand,
        kMacrosCommand,
        kPatternsCommand,
        kKeysCommand,
        kReportCommand,
        kDecodeCommand,
        kApplyCommand,
        kResetCommand,
        kStatusCommand,
        kSimCommand,
        kProgramsCommand,
        kDoctorCommand,
        kRecordCommand,
    };
    return commands;
}

}  // namespace quillet::cli
