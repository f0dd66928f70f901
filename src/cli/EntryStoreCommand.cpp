#include "cli/EntryStoreCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include "cli/CliArgs.h"
#include "cli/SettingsFile.h"
#include "macro/MacroUsage.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/paths/Paths.h"
#include "profile/ProfileStore.h"
#include "skin/values/SkinFile.h"

namespace quillet::cli {

namespace {

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

struct Use {
    int profile;
    int button;  // 1..8
};

// Per list entry, the buttons of the settings file that use it: by display name as the
// configurator marks its rows, and by number, so an unnamed entry is guarded too.
std::optional<std::vector<std::vector<Use>>> FindUses(const EntryStoreKind& kind, const std::string& storePath,
                                                      const MacroList& list, const CliArgs& args)
{
    std::vector<std::vector<Use>> uses(static_cast<std::size_t>(list.size()));
    const std::string settings = args.value("--file").value_or(paths::SettingsFilePath());
    if (!Exists(settings) && !args.value("--file")) return uses;  // no settings yet: nothing assigned
    if (!CheckReadable(settings, "settings file")) return std::nullopt;
    StoreImage image;
    if (!LoadStore(settings, image)) {
        Fail("cannot read settings file " + settings + ": " + std::strerror(errno));
        return std::nullopt;
    }
    skin::SelectSkinLanguage(image.global.language);
    std::string baseName = skin::FunctionText(kind.baseNameId);
    if (baseName.empty()) baseName = kind.baseName;
    const int count = std::clamp(image.global.profileCount, 1, kProfileSlots);
    for (int p = 0; p < count; ++p) {
        const auto& buttons = image.profiles[static_cast<std::size_t>(p)].buttons;
        for (int b = 0; b < kButtonCount; ++b) {
            const ButtonAssignment& a = buttons[static_cast<std::size_t>(b)];
            if (a.function != kind.function) continue;
            const std::string name = kind.nameOf(storePath, a.source, baseName);
            for (int i = 0; i < list.size(); ++i)
                if (list.at(i).name == name || list.at(i).number == a.source)
                    uses[static_cast<std::size_t>(i)].push_back({p, b + 1});
        }
    }
    return uses;
}

std::string UseText(const std::vector<Use>& uses)
{
    std::string text;
    for (const Use& u : uses) {
        if (!text.empty()) text += ", ";
        text += "profile " + std::to_string(u.profile) + " button " + std::to_string(u.button);
    }
    return text;
}

std::optional<int> ParseIndex(const EntryStoreKind& kind, const std::string& text, const MacroList& list,
                              const std::string& storePath)
{
    auto index = CliArgs::ParseInt(text);
    if (!index || *index < 0 || *index >= list.size()) {
        Fail(std::string(kind.noun) + " '" + text + "' does not exist: " + storePath + " holds " +
             std::to_string(list.size()) + " " + kind.plural +
             (list.empty() ? "" : " (0 to " + std::to_string(list.size() - 1) + ")"));
        return std::nullopt;
    }
    return index;
}

int List(const EntryStoreKind& kind, const std::string& storePath, const CliArgs& args)
{
    MacroList list;
    kind.load(storePath, list);
    if (list.empty()) {
        std::cout << "No " << kind.plural << " in " << storePath << (Exists(storePath) ? "" : " (not created yet)")
                  << '\n';
        return 0;
    }
    auto uses = FindUses(kind, storePath, list, args);
    if (!uses) return 1;
    for (int i = 0; i < list.size(); ++i) {
        const MacroRecord& r = list.at(i);
        std::cout << i << ": \"" << r.name << "\" (number " << r.number << ", " << r.EventCount() << " events"
                  << kind.details(r) << ")";
        if (!(*uses)[static_cast<std::size_t>(i)].empty())
            std::cout << " used by " << UseText((*uses)[static_cast<std::size_t>(i)]);
        std::cout << '\n';
    }
    return 0;
}

int Export(const EntryStoreKind& kind, const std::string& storePath, const CliArgs& args)
{
    if (args.positional().size() != 3)
        return UsageError(std::string(kind.plural) + " export needs INDEX FILE");
    MacroList list;
    kind.load(storePath, list);
    auto index = ParseIndex(kind, args.positional()[1], list, storePath);
    if (!index) return 1;
    const std::string& out = args.positional()[2];
    if (Exists(out) && !args.flag("--force"))
        return Fail(out + " already exists; add --force to write the " + kind.noun + " into it");
    if (!kind.exportFile(list.at(*index), out)) return WriteFailed(kind.fileWhat, out);
    std::cout << "Exported " << kind.noun << ' ' << *index << " \"" << list.at(*index).name << "\" to " << out << '\n';
    return 0;
}

int Import(const EntryStoreKind& kind, const std::string& storePath, const CliArgs& args)
{
    if (args.positional().size() != 2)
        return UsageError(std::string(kind.plural) + " import needs FILE");
    const std::string& in = args.positional()[1];
    if (!CheckReadable(in, kind.fileWhat)) return 1;
    if (!ini::IniFile::Load(in).HasSection(kind.fileSection))
        return Fail(in + ": not a " + kind.fileWhat + " (it has no [" + kind.fileSection + "] section)");
    if (!kind.prepareWrite(storePath)) return WriteFailed(kind.storeWhat, storePath);
    MacroList list;
    kind.load(storePath, list);
    if (list.full())
        return Fail(storePath + " already holds " + std::to_string(MacroList::kMaxEntries) + " " + kind.plural +
                    "; delete one first");
    const MacroList loaded = list;
    const ImportResult r = kind.importFile(list, in);
    if (!kind.save(storePath, loaded, list)) return WriteFailed(kind.storeWhat, storePath);
    const MacroRecord& added = list.at(r.index);
    std::cout << "Imported " << in << " as " << kind.noun << ' ' << r.index << " \"" << added.name << "\" (number "
              << added.number << ")\n";
    return 0;
}

int Delete(const EntryStoreKind& kind, const std::string& storePath, const CliArgs& args)
{
    if (args.positional().size() != 2)
        return UsageError(std::string(kind.plural) + " delete needs INDEX");
    MacroList list;
    kind.load(storePath, list);
    auto index = ParseIndex(kind, args.positional()[1], list, storePath);
    if (!index) return 1;
    const std::string name = list.at(*index).name;
    if (*index < kind.firstDeletable)
        return Fail(std::string(kind.noun) + ' ' + std::to_string(*index) + " \"" + name + "\" is a preset; " +
                    kind.plural + " 0 to " + std::to_string(kind.firstDeletable - 1) + " cannot be deleted");
    auto uses = FindUses(kind, storePath, list, args);
    if (!uses) return 1;
    const auto& used = (*uses)[static_cast<std::size_t>(*index)];
    if (!used.empty())
        return Fail(std::string(kind.noun) + ' ' + std::to_string(*index) + " \"" + name + "\" is in use (" +
                    UseText(used) + "); give those buttons another function first");
    const MacroList loaded = list;
    if (DeleteEntry(list, *index, {}, kind.firstDeletable) != DeleteResult::Deleted || !kind.save(storePath, loaded, list))
        return WriteFailed(kind.storeWhat, storePath);
    std::cout << "Deleted " << kind.noun << ' ' << *index << " \"" << name << "\"\n";
    return 0;
}

}  // namespace

int RunEntryStoreCommand(const EntryStoreKind& kind, const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--store", "--file"}, {"--force"});
    if (!args.ok()) return UsageError(args.error());
    if (args.positional().empty())
        return UsageError(std::string(kind.plural) + " needs list, export, import or delete");
    const std::string storePath = args.value("--store").value_or(kind.defaultPath());
    if (Exists(storePath) && !CheckReadable(storePath, kind.storeWhat)) return 1;

    const std::string& action = args.positional()[0];
    if (action == "list") {
        if (args.positional().size() != 1) return UsageError(std::string(kind.plural) + " list takes no argument");
        return List(kind, storePath, args);
    }
    if (action == "export") return Export(kind, storePath, args);
    if (action == "import") return Import(kind, storePath, args);
    if (action == "delete") return Delete(kind, storePath, args);
    return UsageError("unknown action '" + action + "' (use list, export, import or delete)");
}

}  // namespace quillet::cli
