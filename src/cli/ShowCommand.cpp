#include <cstdio>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/SettingsFile.h"
#include "profile/ProfileFields.h"
#include "profile/ProfileJson.h"

namespace quillet::cli {

namespace {

std::string Hex(int v, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, v);
    return buf;
}

// Stored colours are red + 256*green + 65536*blue; people read #RRGGBB.
std::string ColourText(int32_t v)
{
    const int rgb = (v & 0xFF) << 16 | (v & 0xFF00) | ((v >> 16) & 0xFF);
    return "#" + Hex(rgb, 6) + " (" + std::to_string(v) + ")";
}

void PrintProfileText(std::ostream& out, const ProfileSettings& profile, int slot, int section,
                      const GlobalSettings& g)
{
    out << "Profile " << slot << " \"" << profile.name << "\" (section " << section << ")";
    if (slot == g.current) out << " [current]";
    if (slot == g.active) out << " [active]";
    out << '\n';
    ProfileSettings copy = profile;
    for (const ProfileField& f : FieldsOf(copy)) {
        switch (f.kind) {
        case ProfileField::Kind::Int: out << "  " << f.key << " = " << *f.number << '\n'; break;
        case ProfileField::Kind::Colour: out << "  " << f.key << " = " << ColourText(*f.number) << '\n'; break;
        case ProfileField::Kind::Text:
            if (!f.text->empty()) out << "  " << f.key << " = " << *f.text << '\n';
            break;
        case ProfileField::Kind::Button: {
            const ButtonAssignment& b = *f.button;
            out << "  " << f.key << " = button " << int(b.button) << ", function 0x" << Hex(b.function, 2);
            if (b.eventCount) out << ", " << int(b.eventCount) << " events";
            if (b.source >= 0) out << ", from number " << b.source;
            out << '\n';
            break;
        }
        }
    }
}

int RunShow(const std::vector<std::string>& argv)
{
    CliArgs args(argv, {"--file", "--profile"}, {"--json"});
    if (!args.ok()) return UsageError(args.error());
    if (!args.positional().empty()) return UsageError("show takes no argument '" + args.positional()[0] + "'");
    auto file = OpenSettingsFile(args);
    if (!file) return 1;
    const StoreImage& image = file->image;
    const GlobalSettings& g = image.global;

    if (auto p = args.value("--profile")) {
        auto slot = ParseSlot(*p, image);
        if (!slot) return 1;
        if (args.flag("--json"))
            std::cout << ProfileToJson(image.profiles[*slot], *slot, g.order[*slot]) << '\n';
        else
            PrintProfileText(std::cout, image.profiles[*slot], *slot, g.order[*slot], g);
        return 0;
    }
    if (args.flag("--json")) {
        std::cout << StoreToJson(image) << '\n';
        return 0;
    }
    std::cout << "Settings file: " << file->path << '\n'
              << "Language: " << (g.language == 1 ? "English" : "Czech") << " (lan_id " << g.language << ")\n"
              << "Tray icon: " << (g.trayIconShown ? "shown" : "hidden")
              << ", on-screen display: " << (g.osdEnabled ? "on" : "off") << '\n'
              << "Profiles: " << g.profileCount << ", current " << g.current << ", active " << g.active << '\n';
    if (!g.backgroundPath.empty()) std::cout << "Background picture: " << g.backgroundPath << '\n';
    for (int i = 0; i < g.profileCount; ++i) {
        std::cout << '\n';
        PrintProfileText(std::cout, image.profiles[i], i, g.order[i], g);
    }
    return 0;
}

}  // namespace

const Command kShowCommand = {
    "show", "show [--file PATH] [--profile N] [--json]",
    "Prints the settings file (yours, or PATH) after validation: the global settings and every\n"
    "profile slot 0 to count-1. --profile N prints slot N only. --json prints one JSON object\n"
    "{\"Setting\": {...}, \"profiles\": [...]} whose keys are the settings file's own key names;\n"
    "with --profile N it prints that slot's object alone. The JSON form is a stable interface.",
    RunShow};

}  // namespace quillet::cli
