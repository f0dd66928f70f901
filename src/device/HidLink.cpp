#include "device/HidLink.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace quillet::device {

namespace {
constexpr std::size_t kReadBufferBytes = 64;  // one report of any of the mouse's input collections
constexpr std::size_t kScratchBytes = 1000;
}  // namespace

HidLink::HidLink(std::shared_ptr<deviceio::HidBackend> backend) : backend_(std::move(backend)) {}

HidLink::~HidLink()
{
    StopLink();
    feature_.reset();
    PublishInput(nullptr);
}

void HidLink::SetAlternativeIds(uint16_t vendor, uint16_t product)
{
    altVendor_ = vendor;
    altProduct_ = product;
}

bool HidLink::Accepted(uint16_t vendor, uint16_t product) const
{
    return (vendor == kVendorId || vendor == altVendor_) && (product == kProductId || product == altProduct_);
}

void HidLink::PublishInput(std::shared_ptr<deviceio::HidHandle> handle)
{
    std::shared_ptr<deviceio::HidHandle> old;
    {
        std::lock_guard lock(mutex_);
        if (input_ == handle) return;
        old = std::exchange(input_, std::move(handle));
        ++inputGeneration_;
    }
    wake_.notify_all();
    // The reader may still hold `old` in a read: end it. The handle closes when the last
    // reference (ours here, or the reader's) goes.
    if (old) old->CancelRead();
}

bool HidLink::HasInputHandle() const
{
    std::lock_guard lock(mutex_);
    return input_ != nullptr;
}

bool HidLink::OpenDevice(int featureLength)
{
    CloseFeatureHandle();
    PublishInput(nullptr);
    inputPath_.clear();
    accessDenied_ = false;
    if (!backend_) return false;

    std::shared_ptr<deviceio::HidHandle> feature, input;
    std::string featurePath, inputPath;
    for (const deviceio::InterfaceInfo& info : backend_->Enumerate()) {
        if (!Accepted(info.vendorId, info.productId)) continue;
        const bool isFeature = info.HasFeatureLength(featureLength);
        // Only the stage report's own interface: a boot mouse's 3-byte motion reports (or any
        // other 4-byte report) would otherwise read as stage changes.
        const bool isInput = info.HasInputReport(kStageReportId, kInputReportLength);
        if (!isFeature && !isInput) continue;
        errno = 0;
        std::shared_ptr<deviceio::HidHandle> handle = backend_->Open(info.path);
        if (!handle) {
            if (errno == EACCES || errno == EPERM) accessDenied_ = true;
            continue;
        }
        // A handle that loses a role closes unless it still holds the other one.
        if (isFeature) {
            feature = handle;
            featurePath = info.path;
        }
        if (isInput) {
            input = handle;
            inputPath = info.path;
        }
    }
    feature_ = std::move(feature);
    featurePath_ = std::move(featurePath);
    inputPath_ = std::move(inputPath);
    PublishInput(std::move(input));
    return feature_ != nullptr;
}

bool HidLink::SetFeatureReport(const uint8_t* buffer, std::size_t length)
{
    return feature_ && buffer && feature_->SetFeature(buffer, length);
}

bool HidLink::GetFeatureReport(uint8_t* buffer, std::size_t length)
{
    return feature_ && buffer && feature_->GetFeature(buffer, length);
}

void HidLink::CloseFeatureHandle()
{
    feature_.reset();
    featurePath_.clear();
}

void HidLink::SetTrace(TraceFunction trace)
{
    std::lock_guard lock(mutex_);
    trace_ = std::move(trace);
}

bool HidLink::StartLink(PostFunction target)
{
    {
        std::lock_guard lock(mutex_);
        target_ = std::move(target);
    }
    OpenDevice(100);  // only to open the input interface
    if (!reader_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = false;
        }
        reader_ = std::thread([this] { InputReader(); });
    }
    return true;
}

void HidLink::StopLink()
{
    std::shared_ptr<deviceio::HidHandle> current;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        current = input_;
    }
    wake_.notify_all();
    if (current) current->CancelRead();
    if (reader_.joinable()) reader_.join();
}

void HidLink::InputReader()
{
    uint64_t brokenGeneration = 0;  // a handle that failed is not read again
    bool haveBroken = false;
    for (;;) {
        std::shared_ptr<deviceio::HidHandle> handle;
        uint64_t generation = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] {
                return stop_ || (input_ && !(haveBroken && inputGeneration_ == brokenGeneration));
            });
            if (stop_) return;
            handle = input_;
            generation = inputGeneration_;
        }

        std::array<uint8_t, kReadBufferBytes> buffer{};
        const deviceio::ReadResult result = handle->ReadInput(buffer.data(), buffer.size());
        handle.reset();
        if (result.status == deviceio::ReadStatus::Failed) {
            // Unplugged or broken: wait for OpenDevice to publish another handle.
            haveBroken = true;
            brokenGeneration = generation;
            continue;
        }
        if (result.status != deviceio::ReadStatus::Data || result.bytes == 0) continue;

        std::array<uint8_t, kScratchBytes> scratch{};
        for (std::size_t i = 0; i < static_cast<std::size_t>(kInputReportLength) && i < result.bytes; ++i)
            scratch[i] = buffer[i];
        // No pause before the next read: it blocks anyway, and the node may also carry the
        // pointer's own reports, which would pile up and push the stage report out.
        OnInputReport(scratch.data(), kInputReportLength);
    }
}

void HidLink::OnInputReport(const uint8_t* report, int length)
{
    PostFunction target;
    TraceFunction trace;
    {
        std::lock_guard lock(mutex_);
        target = target_;
        trace = trace_;
    }
    if (trace) {
        // The trace shows eight bytes; the four after the report are the zeroed scratch space.
        std::array<uint8_t, 8> b{};
        for (int i = 0; i < 8 && i < length; ++i) b[static_cast<std::size_t>(i)] = report[i];
        char line[64];
        std::snprintf(line, sizeof line, "%d: %02x %02x %02x %02x %02x %02x %02x %02x\n", length, b[0], b[1],
                      b[2], b[3], b[4], b[5], b[6], b[7]);
        trace(line);
    }
    if (length < kInputReportLength) return;
    if (report[0] == 2 && report[1] == 0 && report[3] == 0 && report[2] != 0 && target)
        target(kMsgDpiStageChanged, report[2], 0);
}

}  // namespace quillet::device
