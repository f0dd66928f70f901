#include "configurator/ProgramListEditing.h"

#include "configurator/WorkingStores.h"
#include "dialogs/CProgramsDlg.h"
#include "platform/window/messages/Messages.h"
#include "profile/ProgramRules.h"

namespace quillet::configurator {

ProgramListResult EditProgramList(QWidget* over, const WorkingStores& image)
{
    const std::string path = ProgramRulesPath(image.paths().settings);
    ProgramRules rules;
    // An unreadable file is never overwritten: writing would lose what it holds.
    if (!LoadProgramRules(path, rules))
        return ProgramListResult::Failed;
    std::vector<QString> names;
    for (const ProfileSettings& profile : image.store().profiles)
        names.push_back(QString::fromStdString(profile.name));
    const int slot = image.currentSlot();
    dialogs::CProgramsDlg dialog(over, slot, std::move(names), rules);
    if (dialog.doModal() != window::ResultOk)
        return ProgramListResult::Unchanged;
    ProgramRules::Change change = ProgramRules::Change::Unchanged;
    // Only the dialog's own edits, over the file as it is now: quilletctl may have changed
    // this list or others meanwhile.
    const bool written = UpdateProgramRules(path, [&](ProgramRules& current) {
        change = current.ApplyEdits(slot, dialog.added(), dialog.removed());
        return change == ProgramRules::Change::Done;
    });
    if (!written || (change != ProgramRules::Change::Done && change != ProgramRules::Change::Unchanged))
        return ProgramListResult::Failed;
    return change == ProgramRules::Change::Done ? ProgramListResult::Written : ProgramListResult::Unchanged;
}

}  // namespace quillet::configurator
