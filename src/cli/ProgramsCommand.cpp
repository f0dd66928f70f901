// quilletctl programs: which programs bring which profile to the mouse while in front.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/SettingsFile.h"
#include "cli/TerminalText.h"
#include "profile/ProfileJson.h"
#include "profile/ProgramRules.h"

namespace quillet::cli {

namespace {

int List(const SettingsFile& file, const std::string& rulesPath, bool json)
{
    ProgramRules rules;
    if (!LoadProgramRules(rulesPath, rules))
        return Fail("cannot read program list " + rulesPath + ": " + std::strerror(errno));
    const int count = file.image.global.profileCount;
    if (json) {
        std::cout << "{\"file\": " << JsonString(rulesPath) << ", \"profiles\": [";
        for (int slot = 0; slot < count; ++slot) {
            std::cout << (slot ? ", " : "") << "{\"slot\": " << slot << ", \"name\": "
                      << JsonString(file.image.profiles[static_cast<std::size_t>(slot)].name) << ", \"programs\": [";
            const auto& names = rules.Programs(slot);
            for (std::size_t i = 0; i < names.size(); ++i)
                std::cout << (i ? ", " : "") << JsonString(names[i]);
            std::cout << "]}";
        }
        std::cout << "]}\n";
        return 0;
    }
    for (int slot = 0; slot < count; ++slot)
        for (const std::string& name : rules.Programs(slot))
            std::cout << slot << ' ' << name << '\n';
    return 0;
}

int Change(const SettingsFile& file, const std::string& rulesPath, bool add, const std::string& slotText,
           const std::string& name)
{
    const auto slot = ParseSlot(slotText, file.image);
    if (!slot)
        return 1;
    if (add) {
        if (const std::string why = ProgramRules::CheckName(name); !why.empty())
            return Fail(why);
    }
    ProgramRules::Change change = ProgramRules::Change::Unchanged;
    int other = -1;
    std::vector<std::string> dropped;
    const bool written = UpdateProgramRules(
        rulesPath,
        [&](ProgramRules& rules) {
            change = add ? rules.Add(*slot, name, &other) : rules.Remove(*slot, name);
            return change == ProgramRules::Change::Done;
        },
        &dropped);
    if (!written)
        return WriteFailed("program list", rulesPath);
    // The file is rewritten from what could be used: say what did not survive.
    if (!dropped.empty()) {
        std::cerr << "quilletctl: " << rulesPath << " had entries that could not be used; they are gone now:\n";
        for (const std::string& line : dropped)
            std::cerr << "  " << TerminalText(line) << '\n';
    }
    switch (change) {
    case ProgramRules::Change::Done:
    case ProgramRules::Change::Unchanged:
        return 0;
    case ProgramRules::Change::OtherSlot:
        return Fail("'" + name + "' is already listed for profile " + std::to_string(other) +
                    "; remove it there first (quilletctl programs remove " + std::to_string(other) + " " + name + ")");
    case ProgramRules::Change::Full:
        return Fail("profile " + std::to_string(*slot) + " already lists " +
                    std::to_string(ProgramRules::kMaxPerProfile) + " programs");
    case ProgramRules::Change::NotListed:
        return Fail("'" + name + "' is not listed for profile " + std::to_string(*slot));
    case ProgramRules::Change::BadSlot:
    case ProgramRules::Change::BadName:
        break;
    }
    return Fail("'" + name + "' cannot be listed");
}

int RunPrograms(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file"}, {"--json"});
    if (!args.ok())
        return UsageError(args.error());
    const auto& words = args.positional();
    if (words.empty())
        return UsageError("programs needs one of: list, add SLOT NAME, remove SLOT NAME");
    const std::string& what = words[0];
    if (what == "list") {
        if (words.size() != 1)
            return UsageError("programs list takes no further argument");
    } else if (what == "add" || what == "remove") {
        if (words.size() != 3)
            return UsageError("programs " + what + " needs SLOT and NAME");
        if (args.flag("--json"))
            return UsageError("--json belongs to programs list");
    } else {
        return UsageError("unknown programs command '" + what + "' (list, add, remove)");
    }
    const auto file = OpenSettingsFile(args, what == "list" ? Access::Read : Access::Write);
    if (!file)
        return 1;
    const std::string rulesPath = ProgramRulesPath(file->path);
    if (what == "list")
        return List(*file, rulesPath, args.flag("--json"));
    return Change(*file, rulesPath, what == "add", words[1], words[2]);
}

}  // namespace

const Command kProgramsCommand = {
    "programs", "programs list [--json]|add SLOT NAME|remove SLOT NAME [--file PATH]",
    "Which programs bring which profile to the mouse while one of their windows is in front\n"
    "(kept in \"Programs\" beside the settings file, yours or PATH):\n"
    "  list             every listed program as SLOT NAME, one a line (--json: all profiles)\n"
    "  add SLOT NAME    lists NAME for profile SLOT (from 0)\n"
    "  remove SLOT NAME takes NAME off profile SLOT's list\n"
    "NAME is the program's executable name (as in 'ps': supertuxkart) or its window class\n"
    "(X11 WM_CLASS, Wayland app_id), compared without letter case; a name belongs to one\n"
    "profile at most. The agent switches the mouse to the program's profile while the program\n"
    "is in front, and back to the profile it had before once another program is; an apply or\n"
    "reset ends such a switch. The settings' Active and Current stay as they are.\n"
    "It needs a desktop that tells which window is in front: X11, sway, KDE Plasma (see\n"
    "'quilletctl doctor'); GNOME on Wayland does not without a shell extension.",
    RunPrograms};

}  // namespace quillet::cli
