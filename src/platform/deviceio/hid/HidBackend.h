#pragma once
// The HID access layer: find HID interfaces with their report lengths, open them, exchange
// feature reports and read input reports in a way another thread can cancel.
//
// Two backends implement it: HidrawBackend (the kernel's hidraw nodes, found through sysfs) and
// SimulatedMouse (the mouse's side of the protocol in memory). SelectBackend() picks one from
// the environment.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillet::deviceio {

struct InputReport {
    uint8_t id = 0;   // 0 when the interface does not number its reports
    int length = 0;   // as read from the node, report-ID byte included when there is one

    bool operator==(const InputReport&) const = default;
};

struct InterfaceInfo {
    std::string path;            // what Open() takes
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::vector<int> outputLengths;
    std::vector<int> featureLengths;
    std::vector<InputReport> inputReports;

    bool HasInputLength(int length) const;
    bool HasInputReport(uint8_t id, int length) const;
    bool HasFeatureLength(int length) const;
};

enum class ReadStatus {
    Data,       // `bytes` bytes arrived
    Cancelled,  // CancelRead() was called; every later read returns this at once
    Failed,     // the interface is gone or broken; reading it again is pointless
};

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::size_t bytes = 0;
};

// One open interface. Feature calls and reads may run on different threads; CancelRead()
// may be called from any thread and ends a read that is waiting.
class HidHandle {
public:
    virtual ~HidHandle() = default;
    // Byte 0 of the buffer is the report ID; `length` includes it. GetFeature succeeds only
    // when the device answered with all `length` bytes.
    virtual bool SetFeature(const uint8_t* data, std::size_t length) = 0;
    virtual bool GetFeature(uint8_t* data, std::size_t length) = 0;
    // The last failed feature request got no answer at all (the kernel gave up waiting), as
    // opposed to a refusal.
    virtual bool LastRequestTimedOut() const { return false; }
    // Waits for one input report (report-ID byte first) without a time-out.
    virtual ReadResult ReadInput(uint8_t* buffer, std::size_t capacity) = 0;
    virtual void CancelRead() = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // The present interfaces, in a stable order.
    virtual std::vector<InterfaceInfo> Enumerate() = 0;
    // nullptr when the interface cannot be opened for reading and writing.
    virtual std::unique_ptr<HidHandle> Open(const std::string& path) = 0;
};

}  // namespace quillet::deviceio
