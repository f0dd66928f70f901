#pragma once
// KDE Plasma on Wayland: KWin's input devices on the session bus, for our mouse only. The
// values also go into kcminputrc under the device's own group (as KDE's mouse settings write
// them), so they last across KWin restarts and can be given back while the mouse is away.

#include "desktop/pointer/PointerBackend.h"

namespace quillet::platform {

class KwinPointer : public PointerBackend {
public:
    std::string Name() const override { return "kwin"; }
    std::string CannotSet() const override;
    bool PerDevice() const override { return true; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;

    struct Device {
        std::string sysName;
        std::string name;
        uint32_t vendor = 0;
        uint32_t product = 0;
    };

private:
    bool OurDevices(std::vector<Device>& devices, std::string& error) const;
};

// Tells KDE's programs (and KWin) that the mouse settings changed.
void NotifyKdeMouseSettings();

}  // namespace quillet::platform
