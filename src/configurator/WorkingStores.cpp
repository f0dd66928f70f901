#include "configurator/WorkingStores.h"

#include <filesystem>

#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "platform/os/locale/DesktopLanguage.h"
#include "platform/os/paths/Paths.h"
#include "platform/os/trace/TraceLog.h"
#include "profile/ProfileExchange.h"
#include "profile/ProfileStore.h"

namespace quillet::configurator {

WorkingStores::Paths WorkingStores::Paths::User()
{
    return {paths::SettingsFilePath(), paths::MacroStorePath(), paths::RecoilStorePath()};
}

WorkingStores::WorkingStores(Paths paths) : paths_(std::move(paths)) {}

int WorkingStores::currentSlot() const
{
    const int c = store_.global.current;
    return (c >= 0 && c < kProfileSlots) ? c : 0;
}

fileio::FileResult WorkingStores::GetAllSetting(const std::string& path)
{
    // The trace's marker sequence is fixed (logs are compared line by line): both stand here.
    TraceLog("GetAllSetting_in");
    TraceLog("GetAllSetting_1");
    const std::string file = path.empty() ? paths_.settings : path;
    StoreImage loaded;
    // A new settings file starts in the desktop's language, as the agent's and quilletctl's do.
    // Defaults in place of a file that is there but unreadable would pass for the user's own
    // settings.
    if (!LoadStore(file, loaded, language::DesktopLanguageId())) return fileio::FileResult::Of(false, file);
    store_ = std::move(loaded);
    TraceLog("GetAllSetting_2");   // reads and validates in one step
    TraceLog("GetAllSetting_3");
    std::error_code ec;
    if (!std::filesystem::exists(paths_.patterns, ec)) recoilStore().SeedPresets();
    TraceLog("GetAllSetting_4");
    saved_ = store_;
    TraceLog("GetAllSetting_5");
    ReloadMacros();
    TraceLog("GetAllSetting_6");
    ReloadPatterns();
    TraceLog("GetAllSetting_end");
    return {};
}

bool WorkingStores::TakeInSettings()
{
    ini::IniDocument doc;
    if (ini::IniFile::Read(paths_.settings, doc) != ini::ReadStatus::Ok) return false;
    StoreImage file = saved_;
    const StoreImage before = store_;
    MergeStoreChanges(doc, saved_, store_, file);
    saved_ = std::move(file);
    return !SameStore(before, store_);
}

void WorkingStores::ReloadMacros()
{
    macroStore().GetMacroSetting(macros_);
    macrosRead_ = macros_;
}

void WorkingStores::ReloadPatterns()
{
    recoilStore().GetBulletSetting(patterns_);
    patternsRead_ = patterns_;
}

bool WorkingStores::SaveMacros()
{
    const bool written = macroStore().SaveMacroSetting(macrosRead_, macros_);
    if (written) macrosRead_ = macros_;
    return written;
}

bool WorkingStores::SavePatterns()
{
    const bool written = recoilStore().SaveBulletSetting(patternsRead_, patterns_);
    if (written) patternsRead_ = patterns_;
    return written;
}

bool WorkingStores::SelectProfile(int slot)
{
    if (slot < 0 || slot >= kProfileSlots || slot == currentSlot()) return false;
    store_.global.current = slot;
    return true;
}

void WorkingStores::FillDefaultNames(const std::string& baseName)
{
    // In the image read too: a name shown for an unnamed slot is no change of the window's.
    for (StoreImage* image : {&store_, &saved_}) {
        for (int i = 0; i < kProfileSlots; ++i) {
            auto& name = image->profiles[std::size_t(i)].name;
            if (name.empty()) name = ini::TruncateChars(baseName + " " + std::to_string(i + 1), kNameWidth - 1);
        }
    }
}

WorkingStores::RenameResult WorkingStores::RenameCurrent(const std::string& requested)
{
    // By characters, as the field and the file count them: a cut inside a character would
    // store broken text.
    const std::string name = ini::TruncateChars(requested, kNameWidth - 1);
    const int current = currentSlot();
    const int count = std::clamp(store_.global.profileCount, 0, kProfileSlots);
    if (name == store_.profiles[std::size_t(current)].name) return RenameResult::Unchanged;
    for (int i = 0; i < count; ++i)
        if (i != current && store_.profiles[std::size_t(i)].name == name) return RenameResult::Duplicate;
    store_.profiles[std::size_t(current)].name = name;
    return RenameResult::Renamed;
}

fileio::FileResult WorkingStores::ApplyProfile()
{
    const MacroStore macroFile = macroStore();
    // The buttons copy their events from the macro store: without it written they would
    // carry what the file held before.
    if (auto macros = fileio::FileResult::Of(SaveMacros(), paths_.macros); !macros) return macros;
    const int wasActive = store_.global.active;
    store_.global.active = currentSlot();
    const RecoilStore patternFile = recoilStore();
    for (ButtonAssignment& b : currentProfile().buttons) {
        if (b.function == fn::kMacro) macroFile.CopyMacroToButton(b);
        else if (b.function == fn::kRecoil) patternFile.CopyPatternToButton(b);
        else if (b.function >= fn::kOneKeyFirst && b.function <= fn::kOneKeyLast) CopyBuiltInToButton(b);
    }
    // Only what the window changed goes on top of the file as it is now: what another program
    // wrote meanwhile stays, unless the window changed the same value.
    auto written = fileio::FileResult::Of(SaveStoreChanges(paths_.settings, saved_, store_), paths_.settings);
    if (!written) {
        store_.global.active = wasActive;
        return written;
    }
    saved_ = store_;
    return written;
}

void WorkingStores::ResetCurrentProfile()
{
    FactoryResetProfile(currentProfile());
    store_.global.backgroundPath.clear();
}

fileio::FileResult WorkingStores::ImportProfile(const std::string& file)
{
    // The import writes the global values as the window holds them: take in first what another
    // program changed since the window last read the file, so that the write does not undo it.
    TakeInSettings();
    StoreImage next = store_;
    if (auto imported = quillet::ImportProfile(paths_.settings, next, currentSlot(), file); !imported) return imported;
    return GetAllSetting();
}

bool WorkingStores::ExportProfile(const std::string& file) const
{
    return quillet::ExportProfile(file, currentProfile());
}

}  // namespace quillet::configurator
