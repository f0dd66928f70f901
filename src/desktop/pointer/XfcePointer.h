#pragma once
// XFCE: our mouse's settings in xfconf's "pointers" channel, which xfsettingsd hands to the X
// server. The X server itself is asked only what the mouse has now (its driver, its speed and
// profile), so that what is given back leaves the mouse as it was.

#include "desktop/pointer/PointerBackend.h"
#include "desktop/pointer/XInputAccess.h"

#include <memory>
#include <optional>

namespace quillet::platform {

class XfcePointer : public PointerBackend {
public:
    // `x`: the X server the session runs on (nullptr: none to ask; libinput's defaults are assumed).
    explicit XfcePointer(std::string sysRoot = "/sys", std::unique_ptr<XInputAccess> x = nullptr);

    std::string Name() const override { return "xfce"; }
    std::string CannotSet() const override;
    bool PerDevice() const override { return true; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;

    // xfsettingsd's property name for a device name.
    static std::string ChannelName(const std::string& deviceName);

    // What the X server says of a device of ours, by its property name.
    struct Effective {
        bool libinput = true;
        double speed = 0;                   // libinput's default
        std::vector<double> profile{1, 0};  // {adaptive, flat[, custom]}, adaptive by default
    };

private:
    bool Devices(std::vector<std::string>& names, std::string& error) const;
    Effective EffectiveOf(const std::string& name);

    std::string sysRoot_;
    std::unique_ptr<XInputAccess> x_;
    std::optional<bool> connected_;
};

}  // namespace quillet::platform
