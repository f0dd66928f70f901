#pragma once
// Recognising hidraw events in what the kernel and inotify deliver.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillet::platform {

struct Uevent {
    std::string action;     // "add", "remove", "change", "bind", ...
    std::string subsystem;  // "hidraw", "usb", ...
    std::string devname;    // "hidraw3" (DEVNAME), may be empty
};

// A kernel uevent datagram: "action@devpath\0KEY=value\0...". False for anything else (also for
// the udev daemon's "libudev" messages, which carry a binary header).
bool ParseKernelUevent(const char* data, std::size_t size, Uevent& out);
// Whether an event concerns a hidraw node appearing or vanishing.
bool IsHidrawNodeEvent(const Uevent& event);
// "hidraw" followed by at least one digit and nothing else.
bool IsHidrawNodeName(std::string_view name);

}  // namespace quillet::platform
