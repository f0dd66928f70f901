#pragma once
// The current profile's program list, edited in its dialog and written to the rules file
// beside the settings file on OK.

class QWidget;

namespace quillet::configurator {

class WorkingStores;

// The warning shown when the list could not be written.
inline constexpr int kWarnProgramListNotWritten = 20;

enum class ProgramListResult { Unchanged, Written, Failed };

ProgramListResult EditProgramList(QWidget* over, const WorkingStores& image);

}  // namespace quillet::configurator
