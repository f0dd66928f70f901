// quilletctl global: the global settings of the "Setting" section, read and changed one by one.
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/SettingsFile.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"

namespace quillet::cli {

namespace {

struct GlobalKey {
    const char* key;
    int32_t GlobalSettings::*field;
    bool profileNumber;  // 0..count-1; otherwise 0 or 1
};

constexpr GlobalKey kKeys[] = {
    {"lan_id", &GlobalSettings::language, false},
    {"Show_TrayIcon", &GlobalSettings::trayIconShown, false},
    {"Show_OSD", &GlobalSettings::osdEnabled, false},
    {"Current", &GlobalSettings::current, true},
    {"Active", &GlobalSettings::active, true},
};

const GlobalKey* FindKey(const std::string& name)
{
    for (const GlobalKey& k : kKeys)
        if (ini::ToLowerAscii(k.key) == ini::ToLowerAscii(name))
            return &k;
    return nullptr;
}

int RunGlobal(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file"}, {});
    if (!args.ok()) return UsageError(args.error());
    const auto& words = args.positional();
    if (words.size() > 2) return UsageError("global takes at most KEY and VALUE");
    const GlobalKey* key = words.empty() ? nullptr : FindKey(words[0]);
    if (!words.empty() && !key)
        return UsageError("no global setting '" + words[0] + "' (lan_id, Show_TrayIcon, Show_OSD, Current, Active)");

    auto file = OpenSettingsFile(args, words.size() == 2 ? Access::Write : Access::Read);
    if (!file) return 1;
    GlobalSettings& global = file->image.global;
    if (words.size() < 2) {
        for (const GlobalKey& k : kKeys)
            if (!key || key == &k) std::cout << k.key << '=' << global.*k.field << '\n';
        return 0;
    }
    const int highest = key->profileNumber ? global.profileCount - 1 : 1;
    const auto value = CliArgs::ParseInt(words[1]);
    if (!value || *value < 0 || *value > highest)
        return Fail(std::string(key->key) + " must be a whole number from 0 to " + std::to_string(highest) + ", not '" +
                    words[1] + "'");
    if (!ini::WriteProfileInt(file->path, "Setting", key->key, *value)) return WriteFailed("settings file", file->path);
    return 0;
}

}  // namespace

const Command kGlobalCommand = {
    "global", "global [KEY [VALUE]] [--file PATH]",
    "Shows the global settings of the settings file (yours, or PATH), one KEY=VALUE a line, or\n"
    "only KEY; with a VALUE, changes KEY after checking it:\n"
    "  lan_id          language of the tray menu and the configurator: 0 Czech, 1 English\n"
    "  Show_TrayIcon   1 shows the agent's tray icon while the mouse is attached, 0 hides it\n"
    "  Show_OSD        1 enables the on-screen display, 0 disables it\n"
    "  Current         the profile slot the configurator shows (0 to count-1)\n"
    "  Active          the profile slot sent to the mouse (0 to count-1)\n"
    "The agent takes a new Active or Show_TrayIcon with the next `quilletctl apply`.",
    RunGlobal};

}  // namespace quillet::cli
