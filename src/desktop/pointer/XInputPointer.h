#pragma once
// Plain X11: our mouse's own properties on the X server, no other device's: libinput's speed
// and profile, or the X server's own acceleration where another driver runs the mouse.

#include "desktop/pointer/PointerBackend.h"
#include "desktop/pointer/XInputAccess.h"

#include <memory>

namespace quillet::platform {

class XInputPointer : public PointerBackend {
public:
    explicit XInputPointer(std::unique_ptr<XInputAccess> access);

    std::string Name() const override { return "x11"; }
    std::string CannotSet() const override;
    bool PerDevice() const override { return true; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;

private:
    bool OurPointers(std::vector<XInputDevice>& devices, std::string& error);
    bool Libinput(int device);
    // The properties Apply changes on a device.
    std::vector<const char*> Properties(int device);
    bool Set(const XInputDevice& device, const std::string& name, const std::vector<double>& items, std::string& error);

    std::unique_ptr<XInputAccess> access_;
    bool connected_ = false;
};

}  // namespace quillet::platform
