#pragma once
// XFCE: per-device pointer settings in xfconf's "pointers" channel (xfsettingsd hands them to
// the X server), the double-click time in "xsettings" (for every mouse).

#include "desktop/pointer/PointerBackend.h"

namespace quillet::platform {

class XfcePointer : public PointerBackend {
public:
    explicit XfcePointer(std::string sysRoot = "/sys");

    std::string Name() const override { return "xfce"; }
    std::string CannotSet() const override;
    bool PerDevice() const override { return true; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;

    // xfsettingsd's property name for a device name.
    static std::string ChannelName(const std::string& deviceName);

private:
    bool Devices(std::vector<std::string>& names, std::string& error) const;

    std::string sysRoot_;
};

}  // namespace quillet::platform
