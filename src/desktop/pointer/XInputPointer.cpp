#include "desktop/pointer/XInputPointer.h"

#include "desktop/pointer/DesktopTool.h"
#include "desktop/pointer/PointerMouse.h"

#include <algorithm>
#include <sstream>

namespace quillet::platform {

namespace {

// libinput's properties, and the X server's own acceleration for devices other drivers run.
constexpr const char* kSpeed = "libinput Accel Speed";
constexpr const char* kProfile = "libinput Accel Profile Enabled";  // {adaptive, flat[, custom]}
constexpr const char* kDeceleration = "Device Accel Constant Deceleration";
constexpr const char* kAccelProfile = "Device Accel Profile";  // -1 none, 0 classic
// Each device's entries in the record: "device" (its name), "ids", then its properties by name.
constexpr const char* kPropertyPrefix = "prop:";

std::string Join(const std::vector<double>& items)
{
    std::string text;
    for (const double item : items)
        text += (text.empty() ? "" : ",") + DecimalText(item, 3);
    return text;
}

std::vector<double> Split(const std::string& text)
{
    std::vector<double> items;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        try {
            items.push_back(std::stod(item));
        } catch (...) {
            return {};
        }
    return items;
}

std::string Ids(const XInputDevice& d)
{
    return std::to_string(d.vendor) + ":" + std::to_string(d.product);
}

}  // namespace

XInputPointer::XInputPointer(std::unique_ptr<XInputAccess> access) : access_(std::move(access)) {}

std::string XInputPointer::CannotSet() const
{
    return "double-click time and wheel lines (X has no such settings; each program keeps its own)";
}

bool XInputPointer::Libinput(int device)
{
    std::vector<double> speed;
    return access_->Property(device, kSpeed, speed);
}

std::vector<const char*> XInputPointer::Properties(int device)
{
    if (Libinput(device))
        return {kSpeed, kProfile};
    return {kDeceleration, kAccelProfile};
}

bool XInputPointer::OurPointers(std::vector<XInputDevice>& devices, std::string& error)
{
    NoteDeviceListed(true);
    if (!connected_ && !(connected_ = access_->Connect(error)))
        return false;
    bool withoutAcceleration = false;
    for (const XInputDevice& d : access_->Pointers()) {
        if (!IsOurMouse(d.vendor, d.product))
            continue;
        std::vector<double> items;
        if (Libinput(d.id) || access_->Property(d.id, kDeceleration, items))
            devices.push_back(d);
        else
            withoutAcceleration = true;
    }
    NoteDeviceListed(!devices.empty() || withoutAcceleration);
    if (devices.empty())
        error = withoutAcceleration ? "the X server has no acceleration settings for this mouse"
                                    : "the X server lists no pointer of this mouse";
    return !devices.empty();
}

bool XInputPointer::Read(PointerSettings& own, std::string& error)
{
    std::vector<XInputDevice> devices;
    if (!OurPointers(devices, error))
        return false;
    own.clear();
    for (const XInputDevice& d : devices) {
        own.insert(own.end(), {{"device", d.name}, {"ids", Ids(d)}});
        for (const char* name : Properties(d.id)) {
            std::vector<double> items;
            if (access_->Property(d.id, name, items))
                own.emplace_back(kPropertyPrefix + std::string(name), Join(items));
        }
    }
    return true;
}

bool XInputPointer::Set(const XInputDevice& d, const std::string& name, const std::vector<double>& items,
                        std::string& error)
{
    if (access_->SetProperty(d.id, name, items))
        return true;
    error = "X refused \"" + name + "\" on " + d.name;
    return false;
}

bool XInputPointer::Apply(const PointerValues& v, std::string& error)
{
    std::vector<XInputDevice> devices;
    if (!OurPointers(devices, error))
        return false;
    for (const XInputDevice& d : devices) {
        if (!Libinput(d.id)) {
            // The X server's own acceleration: a constant factor of S / 10 (deceleration is its
            // inverse), and its classic acceleration curve only with enhanced precision.
            const double deceleration = std::clamp(10.0 / std::max(v.pointerSpeed, 1), 0.25, 10.0);
            std::vector<double> profile;
            if (!Set(d, kDeceleration, {deceleration}, error) ||
                (access_->Property(d.id, kAccelProfile, profile) &&
                 !Set(d, kAccelProfile, {v.acceleration ? 0.0 : -1.0}, error)))
                return false;
            continue;
        }
        const double speed = std::clamp((v.pointerSpeed - 10) / 10.0, -1.0, 1.0);
        if (!Set(d, kSpeed, {speed}, error))
            return false;
        // Newer drivers list a third (custom) profile: keep the property's length.
        std::vector<double> profile;
        if (access_->Property(d.id, kProfile, profile) && profile.size() >= 2) {
            std::fill(profile.begin(), profile.end(), 0.0);
            profile[v.acceleration ? 0 : 1] = 1;
            if (!Set(d, kProfile, profile, error))
                return false;
        }
    }
    return true;
}

bool XInputPointer::Restore(const PointerSettings& own, std::string& error)
{
    // A device that has gone took its settings with it; the ones still here get theirs back.
    std::vector<XInputDevice> present;
    std::string ignored;
    if (!OurPointers(present, ignored))
        return true;
    const XInputDevice* device = nullptr;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const auto& [key, value] = own[i];
        if (key == "device") {
            const std::string ids = i + 1 < own.size() ? own[i + 1].second : "";
            const auto match = std::find_if(present.begin(), present.end(),
                                            [&](const XInputDevice& d) { return d.name == value && Ids(d) == ids; });
            device = match == present.end() ? nullptr : &*match;
        } else if (device && key.rfind(kPropertyPrefix, 0) == 0) {
            const std::vector<double> items = Split(value);
            if (!items.empty() && !Set(*device, key.substr(std::string(kPropertyPrefix).size()), items, error))
                return false;
        }
    }
    return true;
}

}  // namespace quillet::platform
