#include <iostream>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/SettingsFile.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/ini/IniValue.h"
#include "profile/ProfileFields.h"
#include "profile/ProfileStore.h"

namespace quillet::cli {

namespace {

// Checks VALUE for the field; returns the text to store, or nullopt after saying why not.
std::optional<std::string> CheckedValue(const ProfileField& f, const std::string& value)
{
    switch (f.kind) {
    case ProfileField::Kind::Int: {
        auto v = CliArgs::ParseInt(value);
        if (!v || !f.InRange(*v)) {
            Fail(f.key + " must be a whole number from " + std::to_string(f.min) + " to " +
                 std::to_string(f.max) + ", not '" + value + "'");
            return std::nullopt;
        }
        return std::to_string(*v);
    }
    case ProfileField::Kind::Colour: {
        auto v = CliArgs::ParseInt(value);
        if (!v || *v < 0 || *v > 0xFFFFFF) {
            Fail(f.key + " is a colour red + 256*green + 65536*blue (0 to 16777215), not '" + value + "'");
            return std::nullopt;
        }
        return std::to_string(*v);
    }
    case ProfileField::Kind::Text:
        if (value.find_first_of("\r\n") != std::string::npos) {
            Fail(f.key + " cannot hold a line break");
            return std::nullopt;
        }
        if (ini::TruncateChars(value, f.width - 1) != value) {
            Fail(f.key + " holds at most " + std::to_string(f.width - 1) + " characters");
            return std::nullopt;
        }
        return value;
    case ProfileField::Kind::Button:
        Fail(f.key + " holds a button assignment; assign buttons in the configurator");
        return std::nullopt;
    }
    return std::nullopt;
}

int RunSet(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file"}, {});
    if (!args.ok()) return UsageError(args.error());
    if (args.positional().size() != 3) return UsageError("set needs PROFILE KEY VALUE");
    auto file = OpenSettingsFile(args, Access::Write);
    if (!file) return 1;
    auto slot = ParseSlot(args.positional()[0], file->image);
    if (!slot) return 1;
    const std::string key = ini::ToLowerAscii(args.positional()[1]);

    ProfileSettings& profile = file->image.profiles[*slot];
    for (const ProfileField& f : FieldsOf(profile)) {
        if (ini::ToLowerAscii(f.key) != key) continue;
        auto value = CheckedValue(f, args.positional()[2]);
        if (!value) return 1;
        const std::string section = ProfileSectionName(file->image.global.order[*slot], false);
        if (!ini::WriteProfileString(file->path, section, f.key, *value))
            return WriteFailed("settings file", file->path);
        return 0;
    }
    return Fail("profiles have no key '" + args.positional()[1] + "' (see quilletctl show --profile 0)");
}

}  // namespace

const Command kSetCommand = {
    "set", "set PROFILE KEY VALUE [--file PATH]",
    "Changes one key of profile slot PROFILE (0 to count-1) in the settings file (yours, or PATH).\n"
    "KEY is a key of the profile section as `show` prints it (\"DPI_Value3\", \"Profil_Name\", ...).\n"
    "A value outside the key's range is refused and nothing is written. Colours are decimal\n"
    "red + 256*green + 65536*blue. The agent sends the change to the mouse with `quilletctl apply`.",
    RunSet};

}  // namespace quillet::cli
