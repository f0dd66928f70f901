#include "profile/ProfileJson.h"

#include <algorithm>
#include <cstdio>

#include "profile/ProfileFields.h"

namespace quillet {

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

namespace {

std::string ButtonToJson(const ButtonAssignment& b)
{
    std::string out = "{\"button\": " + std::to_string(b.button) + ", \"function\": " +
                      std::to_string(b.function) + ", \"count\": " + std::to_string(b.eventCount) +
                      ", \"events\": [";
    const int n = std::min<int>(b.eventCount, static_cast<int>(kMaxMacroEvents));
    for (int i = 0; i < n; ++i) {
        const MacroEvent& e = b.events[static_cast<std::size_t>(i)];
        out += (i ? ", [" : "[") + std::to_string(e.code) + ", " + std::to_string(e.value) + "]";
    }
    out += "], \"repeatType\": " + std::to_string(b.repeatType) +
           ", \"repeatCount\": " + std::to_string(b.repeatCount) + ", \"source\": " + std::to_string(b.source) +
           "}";
    return out;
}

}  // namespace

std::string ProfileToJson(const ProfileSettings& profile, int slot, int section)
{
    ProfileSettings copy = profile;
    std::string out = "{\"slot\": " + std::to_string(slot) + ", \"section\": " + std::to_string(section);
    for (const ProfileField& f : FieldsOf(copy)) {
        out += ", " + JsonString(f.key) + ": ";
        switch (f.kind) {
        case ProfileField::Kind::Int:
        case ProfileField::Kind::Colour: out += std::to_string(*f.number); break;
        case ProfileField::Kind::Text: out += JsonString(*f.text); break;
        case ProfileField::Kind::Button: out += ButtonToJson(*f.button); break;
        }
    }
    return out + "}";
}

std::string GlobalToJson(const GlobalSettings& g)
{
    std::string out = "{\"lan_id\": " + std::to_string(g.language) +
                      ", \"Show_TrayIcon\": " + std::to_string(g.trayIconShown) +
                      ", \"Show_OSD\": " + std::to_string(g.osdEnabled) +
                      ", \"Totle\": " + std::to_string(g.profileCount) +
                      ", \"Current\": " + std::to_string(g.current) +
                      ", \"Active\": " + std::to_string(g.active) +
                      ", \"BGFilesPath\": " + JsonString(g.backgroundPath) + ", \"order\": [";
    const int n = std::clamp<int>(g.profileCount, 0, kProfileSlots);
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + std::to_string(g.order[i]);
    return out + "]}";
}

std::string StoreToJson(const StoreImage& image)
{
    std::string out = "{\"Setting\": " + GlobalToJson(image.global) + ", \"profiles\": [";
    const int n = std::clamp<int>(image.global.profileCount, 0, kProfileSlots);
    for (int i = 0; i < n; ++i)
        out += (i ? ", " : "") + ProfileToJson(image.profiles[i], i, image.global.order[i]);
    return out + "]}";
}

}  // namespace quillet
