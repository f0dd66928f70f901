#pragma once
// The command descriptions, one per file that implements them.

#include "cli/Command.h"

namespace quillet::cli {

extern const Command kShowCommand;
extern const Command kSetCommand;
extern const Command kGlobalCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;
extern const Command kMacrosCommand;
extern const Command kPatternsCommand;
extern const Command kKeysCommand;
extern const Command kReportCommand;
extern const Command kDecodeCommand;

// The running agent (AgentCommands.cpp).
extern const Command kApplyCommand;
extern const Command kResetCommand;
extern const Command kStatusCommand;
extern const Command kSimCommand;
extern const Command kProgramsCommand;  // ProgramsCommand.cpp
extern const Command kDoctorCommand;  // DoctorCommand.cpp
extern const Command kRecordCommand;  // RecordCommand.cpp

}  // namespace quillet::cli
