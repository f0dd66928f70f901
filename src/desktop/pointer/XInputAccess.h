#pragma once
// The X server's input devices and their properties, as the X11 backend needs them. An
// interface so that the backend's rules can be tried without an X server that has our mouse.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillet::platform {

struct XInputDevice {
    int id = 0;
    std::string name;
    uint32_t vendor = 0;  // from "Device Product ID"
    uint32_t product = 0;
};

class XInputAccess {
public:
    virtual ~XInputAccess() = default;
    virtual bool Connect(std::string& error) = 0;
    // The slave pointers.
    virtual std::vector<XInputDevice> Pointers() = 0;
    // A property's items as numbers (floats and integers alike); false when the device has none.
    virtual bool Property(int device, const std::string& name, std::vector<double>& items) = 0;
    // Replaces the items, keeping the property's type.
    virtual bool SetProperty(int device, const std::string& name, const std::vector<double>& items) = 0;
};

// Through libXi on $DISPLAY.
std::unique_ptr<XInputAccess> MakeXlibInputAccess();

}  // namespace quillet::platform
