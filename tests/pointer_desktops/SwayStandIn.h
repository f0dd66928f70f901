#pragma once
// The state of the swaymsg stand-in (standins/swaymsg): one folder per input, one file per field.

#include "../support/TempDir.h"

#include <filesystem>
#include <map>
#include <string>

namespace quillet::test {

inline constexpr const char* kSwayOurMouse = "14648:4353:Norvale_Quillet_Mouse";
inline constexpr const char* kSwayOtherMouse = "1133:49291:Logitech_G_Mouse";

inline void AddSwayInput(const std::string& dir, const std::string& id, const char* vendor, const char* product,
                         const char* type, const char* speed, const char* profile, const char* scroll)
{
    const std::string d = dir + "/inputs/" + id;
    std::filesystem::create_directories(d);
    for (const auto& [file, value] : std::map<std::string, std::string>{{"name", id},
                                                                         {"vendor", vendor},
                                                                         {"product", product},
                                                                         {"type", type},
                                                                         {"accel_speed", speed},
                                                                         {"accel_profile", profile},
                                                                         {"scroll_factor", scroll}})
        WriteFile(d + "/" + file, value + "\n");
}

// Our mouse (with its keyboard interface) and another mouse, each with values of its own.
inline void SeedSway(const std::string& dir)
{
    AddSwayInput(dir, kSwayOurMouse, "14648", "4353", "pointer", "0.500", "adaptive", "1.000");
    AddSwayInput(dir, "14648:4353:Norvale_Quillet_Keyboard", "14648", "4353", "keyboard", "0.000", "none", "1.000");
    AddSwayInput(dir, kSwayOtherMouse, "1133", "49291", "pointer", "0.200", "adaptive", "1.500");
}

// "speed|profile|scroll factor" of an input (under "inputs") or of what sway keeps for an absent
// one (under "config").
inline std::string SwayValues(const std::string& dir, const std::string& sub, const std::string& id)
{
    std::string text;
    for (const char* field : {"accel_speed", "accel_profile", "scroll_factor"}) {
        std::string value = ReadFile(dir + "/" + sub + "/" + id + "/" + field);
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        text += (text.empty() ? "" : "|") + value;
    }
    return text;
}

}  // namespace quillet::test
