#pragma once
// sway (and compositors that speak its IPC): per-device input settings through swaymsg, for our
// mouse only. sway keeps an input setting for an identifier also while the device is away.

#include "desktop/pointer/PointerBackend.h"

namespace quillet::platform {

class SwayPointer : public PointerBackend {
public:
    std::string Name() const override { return "sway"; }
    std::string CannotSet() const override;
    bool PerDevice() const override { return true; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;

private:
    bool OurInputs(std::vector<PointerSettings>& inputs, std::string& error) const;
};

}  // namespace quillet::platform
