#include "desktop/pointer/SwayPointer.h"

#include "desktop/pointer/DesktopTool.h"
#include "desktop/pointer/PointerMouse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quillet::platform {

namespace {

// sway parses the command itself: the identifier (a device's name) stays inside its quotes, and
// only the settings this program changes, with plain values, are ever sent (a restore takes them
// from a file).
bool IsSafeCommand(const std::string& identifier, const std::string& setting, const std::string& value)
{
    const bool quotedSafely = std::none_of(identifier.begin(), identifier.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (identifier.empty() || !quotedSafely)
        return false;
    if (setting == "accel_profile")
        return value == "flat" || value == "adaptive";
    const bool number = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
    return number && (setting == "pointer_accel" || setting == "scroll_factor");
}

bool Command(const std::string& identifier, const std::string& setting, const std::string& value, std::string& error)
{
    if (!IsSafeCommand(identifier, setting, value)) {
        error = "not sent to sway (not a setting this program changes): " + setting + " " + value;
        return false;
    }
    // One argument after "--": a negative value must not look like an option to swaymsg.
    return RunDesktopTool("swaymsg", {"--", "input \"" + identifier + "\" " + setting + " " + value}, nullptr, error);
}

}  // namespace

std::string SwayPointer::CannotSet() const
{
    return "double-click time (sway leaves it to each program); a wheel that scrolls a page";
}

// Each pointer of ours as {"device", identifier} plus its current settings.
bool SwayPointer::OurInputs(std::vector<PointerSettings>& inputs, std::string& error) const
{
    std::string json;
    NoteDeviceListed(true);
    if (!RunDesktopTool("swaymsg", {"-t", "get_inputs", "--raw"}, &json, error))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    if (!doc.isArray()) {
        error = "swaymsg -t get_inputs gave no list of inputs";
        return false;
    }
    for (const QJsonValue& entry : doc.array()) {
        const QJsonObject input = entry.toObject();
        if (input.value("type").toString() != "pointer" ||
            !IsOurMouse(input.value("vendor").toInt(), input.value("product").toInt()))
            continue;
        const QJsonObject libinput = input.value("libinput").toObject();
        PointerSettings settings{{"device", input.value("identifier").toString().toStdString()}};
        settings.emplace_back("pointer_accel", DecimalText(libinput.value("accel_speed").toDouble(), 3));
        const QString profile = libinput.value("accel_profile").toString();
        // "none": the device has no profile to give back.
        settings.emplace_back("accel_profile", profile == "flat" || profile == "adaptive" ? profile.toStdString() : "");
        settings.emplace_back("scroll_factor", DecimalText(input.value("scroll_factor").toDouble(1.0), 3));
        inputs.push_back(std::move(settings));
    }
    NoteDeviceListed(!inputs.empty());
    if (inputs.empty()) {
        error = "sway lists no pointer of this mouse";
        return false;
    }
    return true;
}

bool SwayPointer::Read(PointerSettings& own, std::string& error)
{
    std::vector<PointerSettings> inputs;
    if (!OurInputs(inputs, error))
        return false;
    own.clear();
    for (const PointerSettings& input : inputs)
        own.insert(own.end(), input.begin(), input.end());
    return true;
}

bool SwayPointer::Apply(const PointerValues& v, std::string& error)
{
    std::vector<PointerSettings> inputs;
    if (!OurInputs(inputs, error))
        return false;
    const double speed = std::clamp((v.pointerSpeed - 10) / 10.0, -1.0, 1.0);
    for (const PointerSettings& input : inputs) {
        const std::string& id = input.front().second;
        if (!Command(id, "pointer_accel", DecimalText(speed, 2), error) ||
            !Command(id, "accel_profile", v.acceleration ? "adaptive" : "flat", error))
            return false;
        // Three lines a notch is the wheel's own step.
        if (v.wheelScrollLines != kWheelScrollPage &&
            !Command(id, "scroll_factor", DecimalText(v.wheelScrollLines / 3.0, 3), error))
            return false;
    }
    return true;
}

bool SwayPointer::Restore(const PointerSettings& own, std::string& error)
{
    // What can be given back is, also when one setting is refused.
    bool done = true;
    std::string device;
    for (const auto& [key, value] : own) {
        if (key == "device")
            device = value;
        else if (!device.empty() && !value.empty() && !Command(device, key, value, error))
            done = false;
    }
    return done;
}

}  // namespace quillet::platform
