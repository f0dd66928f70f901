#pragma once
// A plain description of a HID device as the kernel would present it: one entry per hidraw node
// (report descriptor, name, physical path, bus and ids), the answers it gives to get-feature
// requests and the input reports it sends. It is read from and written to the text format that
// hid-recorder uses ("R:", "N:", "P:", "I:", "E:" and "D:" lines, "#" comments), so a recording
// of a real device can stand in for it. Two lines of our own carry what a recording of the
// device's requests needs: "F: <len> <hex>" is the answer to a get-feature of the report whose
// ID is its first byte, and the test mouse keeps "E:" lines as input to send.
//
// Everything read is bounded: a file of another program's making may be anything.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillet::sim {

struct InputEvent {
    double time = 0;               // seconds after the device appeared
    std::vector<uint8_t> bytes;    // as hidraw delivers it (report ID first when the device uses IDs)
};

struct NodeDescription {
    std::vector<uint8_t> reportDescriptor;
    std::string name;
    std::string phys;
    uint16_t bus = 3;              // BUS_USB
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::vector<std::vector<uint8_t>> featureAnswers;  // byte 0 is the report ID
    std::vector<InputEvent> events;

    // The answer to a get-feature of report `id`, or nullptr.
    const std::vector<uint8_t>* FeatureAnswer(uint8_t id) const;
    void SetFeatureAnswer(std::vector<uint8_t> report);
};

struct MouseDescription {
    std::vector<NodeDescription> nodes;
};

inline constexpr std::size_t kMaxNodes = 16;
inline constexpr std::size_t kMaxDescriptorBytes = 4096;
inline constexpr std::size_t kMaxReportBytes = 4096;
inline constexpr std::size_t kMaxEventsPerNode = 10000;

// Parses the text; on an error `error` says which line and why and the result is empty.
MouseDescription ParseMouseDescription(const std::string& text, std::string& error);
std::string FormatMouseDescription(const MouseDescription& description);

}  // namespace quillet::sim
