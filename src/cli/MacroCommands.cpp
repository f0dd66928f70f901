#include "cli/Commands.h"
#include "cli/EntryStoreCommand.h"
#include "macro/MacroNames.h"
#include "macro/MacroFile.h"
#include "macro/MacroStore.h"
#include "platform/os/paths/Paths.h"
#include "profile/ButtonAssignment.h"

namespace quillet::cli {

namespace {

bool PrepareStore(const std::string& path)
{
    return path != paths::MacroStorePath() || paths::EnsureStoreFolder();
}

int RunMacros(const std::vector<std::string>& argv)
{
    static const EntryStoreKind kind = {
        "macro", "macros", "macro store", "macro file", "MacroProfile", fn::kMacro, 0, kMacroBaseNameId, "Macro",
        [] { return paths::MacroStorePath(); },
        PrepareStore,
        [](const std::string& path, MacroList& list) { MacroStore(path).GetMacroSetting(list); },
        [](const std::string& path, const MacroList& base, MacroList& list) { return MacroStore(path).SaveMacroSetting(base, list); },
        ExportMacroFile,
        ImportMacroFile,
        [](const std::string& path, int number, const std::string& base) {
            return MacroStore(path).MacroNameOf(number, base);
        },
        [](const MacroRecord& r) {
            std::string text = ", repeat type " + std::to_string(r.repeatType);
            if (r.repeatType == 1) text += " x" + std::to_string(r.repeatCount);
            return text;
        },
    };
    return RunEntryStoreCommand(kind, argv);
}

}  // namespace

const Command kMacrosCommand = {
    "macros", "macros list|export INDEX FILE|import FILE|delete INDEX [--store PATH] [--file PATH] [--force]",
    "Lists and exchanges the macros of the macro store (yours, or the store file PATH given with\n"
    "--store).\n"
    "  list                 every macro with its list index, number, events and the buttons using it\n"
    "  export INDEX FILE    writes macro INDEX to a macro file (.mac); an existing FILE is written\n"
    "                       into (its other sections stay) only with --force\n"
    "  import FILE          adds the macro of a .mac file; a name already present gets \"-1\" appended\n"
    "  delete INDEX         removes macro INDEX; the macros behind it move up by one\n"
    "A macro that a button of the settings file (yours, or --file PATH) uses is not deleted.\n"
    "The store holds at most 100 macros.",
    RunMacros};

}  // namespace quillet::cli
