#include "desktop/pointer/XfcePointer.h"

#include "desktop/pointer/DesktopTool.h"
#include "desktop/pointer/InputDeviceNames.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace quillet::platform {

namespace {

constexpr const char* kDoubleClick = "xsettings/Net/DoubleClickTime";
constexpr const char* kProfileProperty = "/Properties/libinput_Accel_Profile_Enabled";

struct Property {
    std::string channel;
    std::string path;
};

Property Split(const std::string& key)
{
    const auto slash = key.find('/');
    if (slash == std::string::npos)
        return {key, "/"};
    return {key.substr(0, slash), key.substr(slash)};
}

bool IsChannelName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Only what Read records is given back: the record is a file another program could have
// written, and xfconf-query would set or remove any property it names.
bool IsOurs(const std::string& key, const std::string& value)
{
    const bool plainValue = std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-';
    });
    if (!plainValue)
        return false;
    if (key == kDoubleClick)
        return true;
    constexpr std::string_view kPrefix = "pointers/";
    if (!key.starts_with(kPrefix))
        return false;
    const std::string_view rest = std::string_view(key).substr(kPrefix.size());
    for (const std::string_view leaf : {std::string_view("/Acceleration"), std::string_view("/Threshold"),
                                        std::string_view(kProfileProperty)})
        if (rest.ends_with(leaf) && IsChannelName(rest.substr(0, rest.size() - leaf.size())))
            return true;
    return false;
}

// The value, "" when the property is not set. An array comes as its items joined by ",".
bool Get(const std::string& key, std::string& value, std::string& error)
{
    const Property p = Split(key);
    std::string output;
    std::string said;
    if (!RunDesktopTool("xfconf-query", {"-c", p.channel, "-p", p.path}, &output, said)) {
        if (said.find("does not exist") == std::string::npos) {
            error = said;
            return false;
        }
        value.clear();
        return true;
    }
    if (output.rfind("Value is an array", 0) != 0) {
        value = output;
        return true;
    }
    std::istringstream lines(output.substr(output.find('\n') == std::string::npos ? output.size() : output.find('\n')));
    std::string line;
    value.clear();
    while (std::getline(lines, line))
        if (!line.empty())
            value += (value.empty() ? "" : ",") + line;
    return true;
}

// `type` names xfconf's type for every item; "" removes the property.
bool Set(const std::string& key, const std::string& type, const std::string& value, std::string& error)
{
    const Property p = Split(key);
    if (value.empty())
        return RunDesktopTool("xfconf-query", {"-c", p.channel, "-p", p.path, "-r"}, nullptr, error);
    std::vector<std::string> call{"-c", p.channel, "-p", p.path, "-n"};
    if (value.find(',') != std::string::npos)
        call.push_back("-a");
    std::istringstream items(value);
    std::string item;
    while (std::getline(items, item, ','))
        call.insert(call.end(), {"-t", type, "-s", item});
    return RunDesktopTool("xfconf-query", call, nullptr, error);
}

std::string TypeOf(const std::string& key)
{
    if (key.ends_with("/Acceleration"))
        return "double";
    return "int";
}

}  // namespace

XfcePointer::XfcePointer(std::string sysRoot) : sysRoot_(std::move(sysRoot)) {}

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
    if (names.empty())
        error = "no input device of this mouse in " + sysRoot_ + "/class/input";
    return !names.empty();
}

bool XfcePointer::Read(PointerSettings& own, std::string& error)
{
    std::vector<std::string> devices;
    if (!Devices(devices, error))
        return false;
    std::vector<std::string> keys{kDoubleClick};
    for (const std::string& d : devices)
        for (const char* leaf : {"/Acceleration", "/Threshold", kProfileProperty})
            keys.push_back("pointers/" + d + leaf);
    own.clear();
    for (const std::string& key : keys) {
        std::string value;
        if (!Get(key, value, error))
            return false;
        own.emplace_back(key, value);
    }
    return true;
}

bool XfcePointer::Apply(const PointerValues& v, std::string& error)
{
    std::vector<std::string> devices;
    if (!Devices(devices, error))
        return false;
    if (!Set(kDoubleClick, "int", std::to_string(v.doubleClickMs), error))
        return false;
    // xfsettingsd turns 1..10 into libinput's -1..1 (a/5 - 1): half our pointer speed.
    const double acceleration = std::clamp(v.pointerSpeed / 2.0, 1.0, 10.0);
    for (const std::string& d : devices) {
        const std::string base = "pointers/" + d;
        if (!Set(base + "/Acceleration", "double", DecimalText(acceleration, 1), error) ||
            !Set(base + "/Threshold", "int", std::to_string(v.acceleration ? v.threshold1 : -1), error) ||
            !Set(base + kProfileProperty, "int", v.acceleration ? "1,0" : "0,1", error))
            return false;
    }
    return true;
}

bool XfcePointer::Restore(const PointerSettings& own, std::string& error)
{
    bool done = true;
    for (const auto& [key, value] : own) {
        if (!IsOurs(key, value)) {
            error = "not given back (not a setting this program changes): " + key;
            continue;
        }
        if (!Set(key, TypeOf(key), value, error))
            done = false;
    }
    return done;
}

}  // namespace quillet::platform
