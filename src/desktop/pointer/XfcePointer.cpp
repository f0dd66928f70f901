#include "desktop/pointer/XfcePointer.h"

#include "desktop/pointer/DesktopTool.h"
#include "desktop/pointer/InputDeviceNames.h"
#include "desktop/pointer/PointerMouse.h"
#include "desktop/pointer/XfconfTool.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string_view>

namespace quillet::platform {

namespace {

constexpr const char* kDoubleClick = "xsettings/Net/DoubleClickTime";  // records before the split kept it here
constexpr const char* kAcceleration = "/Acceleration";
constexpr const char* kThreshold = "/Threshold";
constexpr const char* kProfileProperty = "/Properties/libinput_Accel_Profile_Enabled";
// What the X server said the mouse had, kept beside the properties: not xfconf's, never sent.
constexpr std::string_view kEffective = "effective/";
constexpr const char* kSpeed = "/speed";
constexpr const char* kProfile = "/profile";

bool IsChannelName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// "<prefix><device name><leaf>" with one of the leaves: the device name, else "".
std::string DeviceOf(std::string_view key, std::string_view prefix, std::initializer_list<std::string_view> leaves)
{
    if (!key.starts_with(prefix))
        return {};
    const std::string_view rest = key.substr(prefix.size());
    for (const std::string_view leaf : leaves)
        if (rest.ends_with(leaf) && IsChannelName(rest.substr(0, rest.size() - leaf.size())))
            return std::string(rest.substr(0, rest.size() - leaf.size()));
    return {};
}

// Only what Read records is given back: the record is a file another program could have
// written, and xfconf-query would set or remove any property it names.
bool IsOurs(const std::string& key, const std::string& value)
{
    const bool plainValue = std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-';
    });
    return plainValue && (key == kDoubleClick || !DeviceOf(key, "pointers/", {kAcceleration, kThreshold, kProfileProperty}).empty());
}

std::string TypeOf(const std::string& key)
{
    return key.ends_with(kAcceleration) ? "double" : "int";
}

std::string Join(const std::vector<double>& items)
{
    std::string text;
    for (const double item : items)
        text += (text.empty() ? "" : ",") + std::to_string(static_cast<int>(item));
    return text;
}

double Number(const std::string& text, double fallback)
{
    try {
        return text.empty() ? fallback : std::stod(text);
    } catch (...) {
        return fallback;
    }
}

// xfsettingsd turns 1..10 into libinput's speed -1..1 as a / 5 - 1, and back.
double AccelerationFor(double speed)
{
    return std::clamp((speed + 1) * 5, 0.0, 10.0);
}

}  // namespace

XfcePointer::XfcePointer(std::string sysRoot, std::unique_ptr<XInputAccess> x)
    : sysRoot_(std::move(sysRoot)), x_(std::move(x))
{
}

std::string XfcePointer::CannotSet() const
{
    return "wheel lines (no such setting); the double-click time goes to every mouse";
}

std::string XfcePointer::ChannelName(const std::string& deviceName)
{
    std::string name;
    for (const char c : deviceName) {
        if (c == ' ')
            name += '_';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            name += c;
    }
    return name;
}

bool XfcePointer::Devices(std::vector<std::string>& names, std::string& error) const
{
    for (const std::string& name : OurInputDeviceNames(sysRoot_))
        if (const std::string channel = ChannelName(name);
            !channel.empty() && std::find(names.begin(), names.end(), channel) == names.end())
            names.push_back(channel);
    NoteDeviceListed(!names.empty());
    if (names.empty())
        error = "the kernel lists no input device of this mouse (" + sysRoot_ + "/class/input)";
    return !names.empty();
}

XfcePointer::Effective XfcePointer::EffectiveOf(const std::string& name)
{
    Effective effective;
    std::string ignored;
    if (!x_ || !(connected_ ? *connected_ : *(connected_ = x_->Connect(ignored))))
        return effective;
    for (const XInputDevice& d : x_->Pointers()) {
        if (!IsOurMouse(d.vendor, d.product) || ChannelName(d.name) != name)
            continue;
        std::vector<double> items;
        effective.libinput = x_->Property(d.id, "libinput Accel Speed", items) && !items.empty();
        if (effective.libinput)
            effective.speed = items.front();
        if (x_->Property(d.id, "libinput Accel Profile Enabled", items) && items.size() >= 2)
            effective.profile = items;
        break;
    }
    return effective;
}

bool XfcePointer::Read(PointerSettings& own, std::string& error)
{
    std::vector<std::string> devices;
    if (!Devices(devices, error))
        return false;
    own.clear();
    for (const std::string& d : devices) {
        const Effective effective = EffectiveOf(d);
        const std::string base = "pointers/" + d;
        // A libinput mouse's speed is xfsettingsd's Acceleration alone; its Threshold only
        // knocks the speed down to the slowest, so it is left alone.
        std::vector<std::string> keys;
        if (effective.libinput)
            keys = {base + kProfileProperty, base + kAcceleration};
        else
            keys = {base + kThreshold, base + kAcceleration};
        for (const std::string& key : keys) {
            std::string value;
            if (!GetXfconf(key, value, error))
                return false;
            own.emplace_back(key, value);
        }
        const std::string kept = std::string(kEffective) + d;
        own.emplace_back(kept + kSpeed, DecimalText(effective.speed, 3));
        if (effective.libinput)
            own.emplace_back(kept + kProfile, Join(effective.profile));
    }
    return true;
}

bool XfcePointer::Apply(const PointerValues& v, std::string& error)
{
    std::vector<std::string> devices;
    if (!Devices(devices, error))
        return false;
    // Half our pointer speed: xfsettingsd's a / 5 - 1 then gives (S - 10) / 10 as elsewhere.
    const double acceleration = std::clamp(v.pointerSpeed / 2.0, 1.0, 10.0);
    for (const std::string& d : devices) {
        const Effective effective = EffectiveOf(d);
        const std::string base = "pointers/" + d;
        if (effective.libinput) {
            std::vector<double> profile(effective.profile.size(), 0.0);
            profile[v.acceleration ? 0 : 1] = 1;
            if (!SetXfconf(base + kProfileProperty, "int", Join(profile), error))
                return false;
        } else if (!SetXfconf(base + kThreshold, "int", std::to_string(v.acceleration ? v.threshold1 : -1), error)) {
            return false;
        }
        // Last: xfsettingsd sets the speed from it.
        if (!SetXfconf(base + kAcceleration, "double", DecimalText(acceleration, 1), error))
            return false;
    }
    return true;
}

bool XfcePointer::Restore(const PointerSettings& own, std::string& error)
{
    std::map<std::string, std::string> effective;
    for (const auto& [key, value] : own)
        if (!DeviceOf(key, kEffective, {kSpeed, kProfile}).empty())
            effective[key] = value;
    auto kept = [&](const std::string& device, const char* leaf, const std::string& fallback) {
        const auto found = effective.find(std::string(kEffective) + device + leaf);
        return found == effective.end() ? fallback : found->second;
    };
    bool done = true;
    // A setting that was not there gets the value that leaves the mouse as the X server had it:
    // xfsettingsd answers a removed Acceleration with the slowest speed and a removed profile
    // with nothing. The speed comes last, as xfsettingsd sets it from the Acceleration.
    for (const bool speedPass : {false, true}) {
        for (const auto& [key, stored] : own) {
            if (!DeviceOf(key, kEffective, {kSpeed, kProfile}).empty() || key.ends_with(kAcceleration) != speedPass)
                continue;
            if (!IsOurs(key, stored)) {
                error = "not given back (not a setting this program changes): " + key;
                continue;
            }
            std::string value = stored;
            if (value.empty() && key.ends_with(kAcceleration)) {
                const double speed = Number(kept(DeviceOf(key, "pointers/", {kAcceleration}), kSpeed, "0"), 0);
                value = DecimalText(AccelerationFor(std::clamp(speed, -1.0, 1.0)), 3);
            } else if (value.empty() && key.ends_with(kProfileProperty)) {
                value = kept(DeviceOf(key, "pointers/", {kProfileProperty}), kProfile, "1,0");
                if (!IsOurs(key, value))
                    value = "1,0";
            }
            if (!SetXfconf(key, TypeOf(key), value, error))
                done = false;
        }
    }
    return done;
}

}  // namespace quillet::platform
