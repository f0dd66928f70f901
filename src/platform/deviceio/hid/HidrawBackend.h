#pragma once
// HID interfaces through the kernel's hidraw nodes. Interfaces are found under
// <sysfs>/class/hidraw/<node>/device (uevent "HID_ID", binary "report_descriptor") and opened
// as <dev>/<node>. Both roots can be moved so that tests run against a fixture tree.

#include <string>

#include "platform/deviceio/hid/HidBackend.h"

namespace quillet::deviceio {

class HidrawBackend : public HidBackend {
public:
    explicit HidrawBackend(std::string sysfsRoot = "/sys", std::string devRoot = "/dev");

    std::vector<InterfaceInfo> Enumerate() override;
    std::unique_ptr<HidHandle> Open(const std::string& path) override;

private:
    std::string sysfsRoot_;
    std::string devRoot_;
};

// "HID_ID=0003:00003938:00001101" from a uevent text; false when absent or malformed.
bool ParseHidId(const std::string& uevent, uint16_t& vendor, uint16_t& product);

// The node names under <sysfsRoot>/class/hidraw in numeric order (hidraw2 before hidraw10).
std::vector<std::string> HidrawNodeNames(const std::string& sysfsRoot);
// A sysfs attribute, at most `limit` bytes of it; false when it cannot be read.
bool ReadSysfsFile(const std::string& path, std::string& out, std::size_t limit);

}  // namespace quillet::deviceio
