#pragma once
// A description presented as a real USB device: a configfs gadget on dummy_hcd with one HID
// interface per node, in the description's order, so the host side is the kernel's own usbhid
// and the nodes sit under one USB device with idVendor/idProduct, as a real mouse's do. It keeps
// what a set-feature writes; a set of report 6 with 5A restores the description's answers on
// every interface, as the mouse's reset does. Unplug and Plug unbind and bind the gadget.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RequestLog.h"
#include "device/sim/MouseDescription.h"

namespace quillet::testmouse {

class UsbHidInterface;

class UsbGadget {
public:
    // `folder` is a writable folder for the FunctionFS mounts.
    UsbGadget(sim::MouseDescription description, std::string folder);
    ~UsbGadget();

    // The device is plugged into the dummy host; false with `error` where the kernel cannot.
    bool Start(std::string& error);
    void Stop();  // unplugged, the gadget removed
    bool Unplug(std::string& error);
    bool Plug(std::string& error);
    // An input report on interface `node`'s interrupt endpoint; true once the host took it.
    bool SendInput(std::size_t node, const std::vector<uint8_t>& report, int timeoutMs = 2000);

    // Every request seen, "set N <hex>" / "get N <id>", N the interface.
    std::vector<std::string> Requests() const { return requests_.Requests(); }
    std::vector<uint8_t> LastSet(uint8_t reportId) const { return requests_.LastSet(reportId); }
    void SetLog(std::function<void(const std::string&)> log) { requests_.SetLog(std::move(log)); }

private:
    void Serve();
    bool Write(const std::string& path, const std::string& value, std::string& error);

    sim::MouseDescription description_;
    std::string folder_;
    std::string gadget_;
    std::vector<std::unique_ptr<UsbHidInterface>> interfaces_;
    mutable std::mutex mutex_;  // what the requests share with the owner
    RequestLog requests_;
    bool resetPending_ = false;
    int wake_ = -1;
    std::thread thread_;
};

}  // namespace quillet::testmouse
