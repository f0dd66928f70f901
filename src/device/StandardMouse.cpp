#include "device/StandardMouse.h"

#include <vector>

#include "device/codec/ButtonReport.h"
#include "device/HidLink.h"
#include "device/codec/SettingsReport.h"
#include "profile/ProfileSettings.h"

namespace quillet::device {

namespace {

// A vendor collection with one report of `bytes` data bytes after its ID; main item 0x81 input,
// 0xB1 feature.
std::vector<uint8_t> VendorCollection(uint8_t usage, uint8_t reportId, uint16_t bytes, uint8_t main)
{
    std::vector<uint8_t> d = {0x06, 0x00, 0xFF, 0x09, usage, 0xA1, 0x01, 0x85, reportId,
                              0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08};
    if (bytes < 0x100) {
        d.insert(d.end(), {0x95, static_cast<uint8_t>(bytes)});
    } else {
        d.insert(d.end(), {0x96, static_cast<uint8_t>(bytes & 0xFF), static_cast<uint8_t>(bytes >> 8)});
    }
    d.insert(d.end(), {0x09, usage, main, 0x02, 0xC0});
    return d;
}

// Three buttons and relative X/Y, report ID 1.
const std::vector<uint8_t> kPointer = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01,
    0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05,
    0x81, 0x01, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02,
    0x81, 0x06, 0xC0, 0xC0};

}  // namespace

sim::MouseDescription StandardMouseDescription()
{
    const ProfileSettings factory = ProfileSettings::Defaults();
    const SettingsReportBytes settings = BuildSettingsReport(factory);
    const ButtonReportBytes buttons = BuildButtonReport(factory).bytes;

    sim::MouseDescription out;
    const auto add = [&](std::vector<uint8_t> descriptor, int interfaceNumber) -> sim::NodeDescription& {
        sim::NodeDescription node;
        node.reportDescriptor = std::move(descriptor);
        node.name = "Norvale Quillet";
        node.phys = "usb-0000:00:14.0-1/input" + std::to_string(interfaceNumber);
        node.bus = 3;
        node.vendorId = kVendorId;
        node.productId = kProductId;
        out.nodes.push_back(std::move(node));
        return out.nodes.back();
    };
    add(kPointer, 0);
    add(VendorCollection(0x02, 2, kInputReportLength - 1, 0x81), 1);
    add(VendorCollection(0x03, 3, kSettingsReportLength - 1, 0xB1), 2)
        .SetFeatureAnswer(std::vector<uint8_t>(settings.begin(), settings.end()));
    add(VendorCollection(0x04, 4, kButtonReportLength - 1, 0xB1), 3).SetFeatureAnswer(buttons);
    add(VendorCollection(0x06, 6, kResetReportLength - 1, 0xB1), 4);
    return out;
}

}  // namespace quillet::device
