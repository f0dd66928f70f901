#include "configurator/ColourNames.h"

#include <string>

#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::configurator {

namespace {

QString Text(const std::string& key) { return skin::ToQString(skin::ReadSkinValue("COLOUR_NAME", key)); }

// The hue's name: the circle in eight parts, red at both ends.
const char* HueKey(int hue)
{
    if (hue < 15 || hue >= 345) return "red";
    if (hue < 40) return "orange";
    if (hue < 70) return "yellow";
    if (hue < 160) return "green";
    if (hue < 200) return "cyan";
    if (hue < 260) return "blue";
    if (hue < 290) return "purple";
    return "pink";
}

}  // namespace

QString ColourName(const QColor& colour)
{
    const QColor c = colour.toHsv();
    const double s = c.hsvSaturationF(), v = c.valueF();
    QString name;
    const char* shade = nullptr;
    if (v < 0.15) {
        name = Text("black");
    } else if (s < 0.2) {
        name = Text(v > 0.85 ? "white" : "grey");
        if (v <= 0.85) shade = v < 0.45 ? "dark" : v > 0.7 ? "light" : nullptr;
    } else {
        name = Text(HueKey(c.hsvHue()));
        shade = v < 0.6 ? "dark" : (s < 0.5 && v > 0.8) ? "light" : nullptr;
    }
    if (name.isEmpty()) return colour.name();
    if (shade) {
        const QString pattern = Text(shade);
        if (pattern.contains(QLatin1String("%1"))) name = pattern.arg(name);
    }
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

}  // namespace quillet::configurator
