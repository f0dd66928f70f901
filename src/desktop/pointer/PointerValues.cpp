#include "desktop/pointer/PointerValues.h"

#include "platform/os/ini/IniFile.h"
#include "platform/os/paths/Paths.h"

namespace quillet::platform {

namespace {
constexpr const char* kSection = "Mouse";
}

PointerValues DerivePointerValues(int doubleClickSpeed, int mouseSpeed, int enhance, int wheelSpeed,
                                  int wheelPage)
{
    PointerValues v;
    v.doubleClickMs = 1000 - 80 * doubleClickSpeed;
    if (enhance == 1) {
        v.threshold1 = 6;
        v.threshold2 = 10;
        v.acceleration = 1;
    }
    v.pointerSpeed = 2 * mouseSpeed;
    v.wheelScrollLines = wheelPage == 1 ? kWheelScrollPage : static_cast<uint32_t>(wheelSpeed);
    return v;
}

bool RecordPointerValues(const std::string& path, const PointerValues& v, const std::string& desktop)
{
    return ini::IniFile::Update(path, [&](ini::IniDocument& doc) {
        doc.SetString(kSection, "DoubleClickSpeed", std::to_string(v.doubleClickMs));
        doc.SetString(kSection, "MouseSpeed", std::to_string(v.acceleration));
        doc.SetString(kSection, "MouseThreshold1", std::to_string(v.threshold1));
        doc.SetString(kSection, "MouseThreshold2", std::to_string(v.threshold2));
        doc.SetString(kSection, "PointerSpeed", std::to_string(v.pointerSpeed));
        doc.SetString(kSection, "WheelScrollLines", std::to_string(v.wheelScrollLines));
        doc.SetString(kSection, "Desktop", desktop);
    });
}

PointerValues ReadRecordedPointerValues(const std::string& path)
{
    const ini::IniDocument doc = ini::IniFile::Load(path);
    PointerValues v;
    auto num = [&](const char* key, long long def) {
        const std::string text = doc.GetString(kSection, key, "");
        try {
            return text.empty() ? def : std::stoll(text);
        } catch (...) {
            return def;
        }
    };
    v.doubleClickMs = static_cast<int>(num("DoubleClickSpeed", v.doubleClickMs));
    v.acceleration = static_cast<int>(num("MouseSpeed", v.acceleration));
    v.threshold1 = static_cast<int>(num("MouseThreshold1", v.threshold1));
    v.threshold2 = static_cast<int>(num("MouseThreshold2", v.threshold2));
    v.pointerSpeed = static_cast<int>(num("PointerSpeed", v.pointerSpeed));
    v.wheelScrollLines = static_cast<uint32_t>(num("WheelScrollLines", v.wheelScrollLines));
    return v;
}

std::string PointerRecordPath()
{
    const std::string folder = paths::StoreFolder();
    return folder.empty() ? std::string() : folder + "/Pointer";
}

}  // namespace quillet::platform
