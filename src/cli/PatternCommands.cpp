#include "cli/Commands.h"
#include "cli/EntryStoreCommand.h"
#include "macro/MacroNames.h"
#include "platform/os/paths/Paths.h"
#include "profile/ButtonAssignment.h"
#include "recoil/PatternEvents.h"
#include "recoil/PatternFile.h"
#include "recoil/RecoilStore.h"

namespace quillet::cli {

namespace {

// A store written before the configurator first ran would never get its presets.
bool PrepareStore(const std::string& path)
{
    if (path == paths::RecoilStorePath() && !paths::EnsureStoreFolder()) return false;
    RecoilStore(path).SeedPresets();
    return true;
}

int RunPatterns(const std::vector<std::string>& argv)
{
    static const EntryStoreKind kind = {
        "pattern", "patterns", "pattern store", "pattern file", "BulletProfile", fn::kRecoil,
        kFirstDeletablePattern, kPatternBaseNameId, "Pattern",
        [] { return paths::RecoilStorePath(); },
        PrepareStore,
        [](const std::string& path, MacroList& list) { RecoilStore(path).GetBulletSetting(list); },
        [](const std::string& path, const MacroList& base, MacroList& list) { return RecoilStore(path).SaveBulletSetting(base, list); },
        ExportPatternFile,
        ImportPatternFile,
        [](const std::string& path, int number, const std::string& base) {
            return RecoilStore(path).PatternNameOf(number, base);
        },
        [](const MacroRecord& r) {
            const int n = CountMovementEvents(r.events);
            return ", " + std::to_string(n) + (n == 1 ? " bullet" : " bullets");
        },
    };
    return RunEntryStoreCommand(kind, argv);
}

}  // namespace

const Command kPatternsCommand = {
    "patterns", "patterns list|export INDEX FILE|import FILE|delete INDEX [--store PATH] [--file PATH] [--force]",
    "Lists and exchanges the recoil patterns of the pattern store (yours, or the store file PATH\n"
    "given with --store).\n"
    "  list                 every pattern with its list index, number, bullets and the buttons using it\n"
    "  export INDEX FILE    writes pattern INDEX to a pattern file (.mmac); an existing FILE is written\n"
    "                       into (its other sections stay) only with --force\n"
    "  import FILE          adds the pattern of a .mmac file; a name already present gets \"-1\" appended\n"
    "  delete INDEX         removes pattern INDEX; the patterns behind it move up by one\n"
    "Patterns 0 to 7 are the weapon presets and cannot be deleted, nor can a pattern that a button\n"
    "of the settings file (yours, or --file PATH) uses. A store that does not exist yet gets the\n"
    "presets first when something is imported. The store holds at most 100 patterns.",
    RunPatterns};

}  // namespace quillet::cli
