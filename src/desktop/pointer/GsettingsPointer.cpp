#include "desktop/pointer/GsettingsPointer.h"

#include "desktop/pointer/DesktopTool.h"
#include "platform/os/ini/IniFile.h"

#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

namespace quillet::platform {

namespace {

const char* SchemaOf(GsettingsPointer::Flavour flavour)
{
    switch (flavour) {
    case GsettingsPointer::Flavour::Cinnamon: return "org.cinnamon.desktop.peripherals.mouse";
    case GsettingsPointer::Flavour::Mate: return "org.mate.peripherals-mouse";
    case GsettingsPointer::Flavour::Gnome: break;
    }
    return "org.gnome.desktop.peripherals.mouse";
}

// Where the schema keeps its keys in the settings database.
const char* PathOf(GsettingsPointer::Flavour flavour)
{
    switch (flavour) {
    case GsettingsPointer::Flavour::Cinnamon: return "/org/cinnamon/desktop/peripherals/mouse/";
    case GsettingsPointer::Flavour::Mate: return "/org/mate/desktop/peripherals/mouse/";
    case GsettingsPointer::Flavour::Gnome: break;
    }
    return "/org/gnome/desktop/peripherals/mouse/";
}

enum class Stored { Set, Unset, Unknown };

// Whether a key holds a value of the user's (or a program's): gsettings prints the default
// for a key nobody set, and giving that back as a value would hide later defaults and the
// administrator's. Asked of the database gsettings writes to: dconf, or GLib's key file.
Stored UserValue(const std::string& path, const std::string& key)
{
    const char* backend = std::getenv("GSETTINGS_BACKEND");
    const std::string name = backend ? backend : "";
    if (name.empty() || name == "dconf") {
        std::string value, error;
        if (!RunDesktopTool("dconf", {"read", path + key}, &value, error))
            return Stored::Unknown;
        return value.empty() ? Stored::Unset : Stored::Set;
    }
    if (name == "keyfile") {
        const std::string file =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
            "/glib-2.0/settings/keyfile";
        const std::string group = path.substr(1, path.size() - 2);
        return ini::IniFile::Load(file).RawValue(group, key) ? Stored::Set : Stored::Unset;
    }
    return Stored::Unknown;
}

}  // namespace

GsettingsPointer::GsettingsPointer(Flavour flavour) : flavour_(flavour), schema_(SchemaOf(flavour)) {}

std::string GsettingsPointer::Name() const
{
    switch (flavour_) {
    case Flavour::Cinnamon: return "cinnamon";
    case Flavour::Mate: return "mate";
    case Flavour::Gnome: break;
    }
    return "gnome";
}

std::string GsettingsPointer::CannotSet() const
{
    return "wheel lines (no such setting); the values go to every mouse";
}

PointerSettings GsettingsPointer::Settings(const PointerValues& v) const
{
    const std::string profile = v.acceleration ? "'adaptive'" : "'flat'";
    const std::string doubleClick = std::to_string(v.doubleClickMs);
    if (flavour_ == Flavour::Mate) {
        // MATE's daemon gives libinput (a - 1) * 2 / 9 - 1 for an acceleration a of 1..10, so
        // a = 1 + 0.45 S gives (S - 10) / 10 as every other desktop does (5.5 in the middle);
        // the threshold only counts for mice without libinput.
        const double acceleration = std::clamp(1 + 0.45 * v.pointerSpeed, 1.0, 10.0);
        return {{"motion-acceleration", DecimalText(acceleration, 2)},
                {"motion-threshold", std::to_string(v.acceleration ? v.threshold1 : -1)},
                {"accel-profile", profile},
                {"double-click", doubleClick}};
    }
    // Pointer speed 2..20 with 10 in the middle onto -1..1 with 0 in the middle.
    const double speed = std::clamp((v.pointerSpeed - 10) / 10.0, -1.0, 1.0);
    return {{"speed", DecimalText(speed, 2)}, {"accel-profile", profile}, {"double-click", doubleClick}};
}

bool GsettingsPointer::Read(PointerSettings& own, std::string& error)
{
    own.clear();
    for (const auto& [key, unused] : Settings(PointerValues{})) {
        std::string value;
        if (!RunDesktopTool("gsettings", {"get", schema_, key}, &value, error))
            return false;
        // A key nobody set is reset again when given back ("": not there).
        own.emplace_back(key, UserValue(PathOf(flavour_), key) == Stored::Unset ? std::string() : value);
    }
    return true;
}

bool GsettingsPointer::Set(const PointerSettings& settings, std::string& error) const
{
    for (const auto& [key, value] : settings) {
        const std::vector<std::string> call = value.empty() ? std::vector<std::string>{"reset", schema_, key}
                                                            : std::vector<std::string>{"set", schema_, key, value};
        if (!RunDesktopTool("gsettings", call, nullptr, error))
            return false;
    }
    return true;
}

bool GsettingsPointer::Apply(const PointerValues& values, std::string& error)
{
    return Set(Settings(values), error);
}

bool GsettingsPointer::Restore(const PointerSettings& own, std::string& error)
{
    return Set(own, error);
}

}  // namespace quillet::platform
