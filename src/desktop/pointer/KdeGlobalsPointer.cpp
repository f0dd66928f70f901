#include "desktop/pointer/KdeGlobalsPointer.h"

#include "desktop/pointer/KdeConfigFile.h"
#include "desktop/pointer/KwinPointer.h"

namespace quillet::platform {

namespace {

constexpr const char* kFile = "kdeglobals";
constexpr const char* kGroup = "KDE";
// KDE's own idea of a wheel that scrolls a page: more lines than a page has.
constexpr int kPageLines = 100;

bool Write(const PointerSettings& settings, std::string& error)
{
    for (const auto& [key, value] : settings)
        if (!SetKdeConfigValue(kFile, kGroup, key, value)) {
            error = "cannot write kdeglobals";
            return false;
        }
    NotifyKdeMouseSettings();
    return true;
}

}  // namespace

bool KdeGlobalsPointer::Read(PointerSettings& own, std::string&)
{
    own = {{"DoubleClickInterval", KdeConfigValue(kFile, kGroup, "DoubleClickInterval")}};
    if (wheelLines_)
        own.emplace_back("WheelScrollLines", KdeConfigValue(kFile, kGroup, "WheelScrollLines"));
    return true;
}

bool KdeGlobalsPointer::Apply(const PointerValues& v, std::string& error)
{
    PointerSettings settings{{"DoubleClickInterval", std::to_string(v.doubleClickMs)}};
    if (wheelLines_)
        settings.emplace_back("WheelScrollLines", std::to_string(v.wheelScrollLines == kWheelScrollPage
                                                                     ? kPageLines
                                                                     : static_cast<int>(v.wheelScrollLines)));
    return Write(settings, error);
}

bool KdeGlobalsPointer::Restore(const PointerSettings& own, std::string& error)
{
    return Write(own, error);
}

}  // namespace quillet::platform
