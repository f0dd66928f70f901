#include "platform/pointer/XInputPointer.h"

#include "platform/pointer/DesktopTool.h"
#include "platform/pointer/PointerMouse.h"

#include <algorithm>
#include <sstream>

namespace quillet::platform {

namespace {

constexpr const char* kSpeed = "libinput Accel Speed";
constexpr const char* kProfile = "libinput Accel Profile Enabled";  // {adaptive, flat[, custom]}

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

bool XInputPointer::OurPointers(std::vector<XInputDevice>& devices, std::string& error)
{
    if (!connected_ && !(connected_ = access_->Connect(error)))
        return false;
    bool withoutLibinput = false;
    for (const XInputDevice& d : access_->Pointers()) {
        if (!IsOurMouse(d.vendor, d.product))
            continue;
        std::vector<double> speed;
        if (access_->Property(d.id, kSpeed, speed))
            devices.push_back(d);
        else
            withoutLibinput = true;
    }
    if (devices.empty())
        error = withoutLibinput ? "the X server drives this mouse without libinput, whose settings we set"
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
        std::vector<double> speed, profile;
        access_->Property(d.id, kSpeed, speed);
        access_->Property(d.id, kProfile, profile);
        own.insert(own.end(), {{"device", d.name}, {"ids", Ids(d)}, {"speed", Join(speed)}, {"profile", Join(profile)}});
    }
    return true;
}

bool XInputPointer::Apply(const PointerValues& v, std::string& error)
{
    std::vector<XInputDevice> devices;
    if (!OurPointers(devices, error))
        return false;
    const double speed = std::clamp((v.pointerSpeed - 10) / 10.0, -1.0, 1.0);
    for (const XInputDevice& d : devices) {
        if (!access_->SetProperty(d.id, kSpeed, {speed})) {
            error = "X refused \"" + std::string(kSpeed) + "\" on " + d.name;
            return false;
        }
        // Newer drivers list a third (custom) profile: keep the property's length.
        std::vector<double> profile;
        if (access_->Property(d.id, kProfile, profile) && profile.size() >= 2) {
            std::fill(profile.begin(), profile.end(), 0.0);
            profile[v.acceleration ? 0 : 1] = 1;
            if (!access_->SetProperty(d.id, kProfile, profile)) {
                error = "X refused \"" + std::string(kProfile) + "\" on " + d.name;
                return false;
            }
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
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i].first != "device" || i + 3 >= own.size())
            continue;
        const auto match = std::find_if(present.begin(), present.end(), [&](const XInputDevice& d) {
            return d.name == own[i].second && Ids(d) == own[i + 1].second;
        });
        if (match == present.end())
            continue;
        for (const auto& [name, text] : {std::pair{kSpeed, own[i + 2].second}, std::pair{kProfile, own[i + 3].second}})
            if (const std::vector<double> items = Split(text);
                !items.empty() && !access_->SetProperty(match->id, name, items)) {
                error = "X refused \"" + std::string(name) + "\" on " + match->name;
                return false;
            }
    }
    return true;
}

}  // namespace quillet::platform
