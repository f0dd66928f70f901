#pragma once
// One node of a description presented as a real USB device: a configfs gadget on dummy_hcd
// whose single HID interface a FunctionFS endpoint of ours serves, so the host side is the
// kernel's own usbhid and the node sits under a USB device with idVendor/idProduct, as a real
// mouse's does. Answers the report descriptor, GET_REPORT/SET_REPORT, SET_IDLE and
// SET_PROTOCOL; anything else is stalled.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "device/sim/MouseDescription.h"

namespace quillet::testmouse {

class UsbGadgetNode {
public:
    // `folder` is a writable folder for the FunctionFS mount.
    UsbGadgetNode(sim::NodeDescription description, std::string folder);
    ~UsbGadgetNode();

    bool Start(std::string& error);  // the device is plugged into the dummy host
    void Stop();                     // unplugged, the gadget removed
    std::vector<uint8_t> LastSet(uint8_t reportId) const;

private:
    void Serve();
    bool Write(const std::string& path, const std::string& value, std::string& error);

    sim::NodeDescription description_;
    std::string folder_;
    std::string gadget_;
    std::vector<std::vector<uint8_t>> answers_;
    std::vector<std::vector<uint8_t>> sets_;
    int ep0_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::atomic<int> busy_{0};
};

}  // namespace quillet::testmouse
