#include "desktop/pointer/GsettingsPointer.h"

#include "desktop/pointer/DesktopTool.h"

#include <algorithm>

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
        // MATE's acceleration runs 1..10 like half our pointer speed (its daemon maps 5.5 to
        // libinput's middle); the threshold only counts for mice without libinput.
        const double acceleration = std::clamp(v.pointerSpeed / 2.0, 1.0, 10.0);
        return {{"motion-acceleration", DecimalText(acceleration, 1)},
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
        own.emplace_back(key, value);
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
