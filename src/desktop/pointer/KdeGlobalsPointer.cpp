#include "desktop/pointer/KdeGlobalsPointer.h"

#include "desktop/pointer/KdeConfigFile.h"
#include "desktop/pointer/KwinPointer.h"

namespace quillet::platform {

namespace {

constexpr const char* kFile = "kdeglobals";
constexpr const char* kGroup = "KDE";
// KDE's own idea of a wheel that scrolls a page: more lines than a page has.
constexpr int kPageLines = 100;

std::string Locked(const std::string& key)
{
    return "kdeglobals keeps " + key + ": it is marked immutable ([$i]), so it is not ours to change";
}

}  // namespace

bool KdeGlobalsPointer::Write(const PointerSettings& settings, std::string& error) const
{
    std::string note;
    for (const auto& [key, value] : settings) {
        switch (SetKdeConfigValue(kFile, kGroup, key, value)) {
        case KdeWrite::Written: break;
        case KdeWrite::Immutable: note += (note.empty() ? "" : "; ") + Locked(key); break;
        case KdeWrite::Failed: error = "cannot write kdeglobals"; return false;
        }
    }
    SetNote(note);
    NotifyKdeMouseSettings();
    return true;
}

bool KdeGlobalsPointer::Read(PointerSettings& own, std::string&)
{
    own.clear();
    // An immutable key is never changed, so there is nothing of it to give back.
    for (const char* key : {"DoubleClickInterval", "WheelScrollLines"})
        if ((wheelLines_ || std::string(key) != "WheelScrollLines") && !KdeConfigImmutable(kFile, kGroup, key))
            own.emplace_back(key, KdeConfigValue(kFile, kGroup, key));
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
