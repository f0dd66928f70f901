#pragma once
// HidLink: the connection to the mouse.
//
// It finds the mouse among the HID interfaces by vendor and product id, keeps one handle for
// the input interface (input report 2, 4 bytes long) and one for the feature interface whose length
// the next command needs, exchanges feature reports, and runs a reader thread that passes DPI
// stage reports (02 00 s 00) to the owner as MsgDpiStageChanged (0x500, wParam = s).
//
// Threads: every call except the reader's runs on the owner's thread. The input handle is
// handed to the reader under a lock; replacing it cancels the read in progress first, and the
// old handle is closed only once the reader has let go of it. While no input interface is
// open the reader sleeps until one is.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "device/identity/DeviceIdentity.h"
#include "platform/deviceio/hid/HidBackend.h"

namespace quillet::device {

inline constexpr uint32_t kMsgDpiStageChanged = 0x500;
inline constexpr int kInputReportLength = 4;
inline constexpr uint8_t kStageReportId = 2;

class HidLink {
public:
    // Receives the messages of the reader thread (called on the reader thread: post, don't work).
    using PostFunction = std::function<void(uint32_t msg, uintptr_t wParam, intptr_t lParam)>;
    // Receives the diagnostic trace line of every input report.
    using TraceFunction = std::function<void(const std::string& line)>;

    explicit HidLink(std::shared_ptr<deviceio::HidBackend> backend);
    ~HidLink();  // stops the reader and closes both handles
    HidLink(const HidLink&) = delete;
    HidLink& operator=(const HidLink&) = delete;

    // Second accepted ids besides kVendorId / kProductId (0x0603 / 0x1020 until set).
    void SetAlternativeIds(uint16_t vendor, uint16_t product);

    // Closes both handles and opens the matching interfaces again: the last one with feature
    // length `featureLength` becomes the feature handle, the last whose input report 2 is 4 bytes
    // long the input handle. True when a feature interface was found.
    bool OpenDevice(int featureLength);
    // One feature report through the feature handle; byte 0 is the report ID.
    bool SetFeatureReport(const uint8_t* buffer, std::size_t length);
    bool GetFeatureReport(uint8_t* buffer, std::size_t length);
    void CloseFeatureHandle();
    // The last failed feature request got no answer (see HidHandle::LastRequestTimedOut).
    bool LastRequestTimedOut() const { return feature_ && feature_->LastRequestTimedOut(); }

    // Stores the target, opens the input interface and starts the reader.
    bool StartLink(PostFunction target);
    // Ends the reader (also done by the destructor).
    void StopLink();

    void SetTrace(TraceFunction trace);
    bool HasFeatureHandle() const { return feature_ != nullptr; }
    // The last OpenDevice found an interface of the mouse that this user may not open.
    bool AccessDenied() const { return accessDenied_.load(); }
    bool HasInputHandle() const;
    // Paths of the interfaces holding the two roles (empty when none), for diagnostics.
    const std::string& FeatureInterface() const { return featurePath_; }
    const std::string& InputInterface() const { return inputPath_; }

    // The reader's filter; public so that it can be exercised directly.
    void OnInputReport(const uint8_t* report, int length);

private:
    bool Accepted(uint16_t vendor, uint16_t product) const;
    void PublishInput(std::shared_ptr<deviceio::HidHandle> handle);
    void InputReader();

    std::shared_ptr<deviceio::HidBackend> backend_;
    uint16_t altVendor_ = 0x0603;
    uint16_t altProduct_ = 0x1020;
    std::shared_ptr<deviceio::HidHandle> feature_;  // owner's thread only
    std::string featurePath_;
    std::string inputPath_;
    std::atomic<bool> accessDenied_{false};  // read by the owner while a command runs elsewhere

    mutable std::mutex mutex_;  // guards what the reader shares
    std::condition_variable wake_;
    std::shared_ptr<deviceio::HidHandle> input_;
    uint64_t inputGeneration_ = 0;
    bool stop_ = false;
    PostFunction target_;
    TraceFunction trace_;
    std::thread reader_;
};

}  // namespace quillet::device
