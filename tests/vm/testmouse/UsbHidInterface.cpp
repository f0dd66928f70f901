#include "UsbHidInterface.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <linux/usb/ch9.h>
#include <linux/usb/functionfs.h>
#include <sys/mount.h>
#include <unistd.h>

namespace quillet::testmouse {

namespace {

void Le16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Le32(std::vector<uint8_t>& out, uint32_t v)
{
    Le16(out, static_cast<uint16_t>(v));
    Le16(out, static_cast<uint16_t>(v >> 16));
}

void PatchLength(std::vector<uint8_t>& out)
{
    const auto length = static_cast<uint32_t>(out.size());
    std::memcpy(&out[4], &length, 4);
}

// Boot protocol of the interface: 1 keyboard, 2 mouse, 0 none. Only a descriptor without
// report IDs can be a boot interface; its first application collection says which.
uint8_t BootProtocol(const std::vector<uint8_t>& d)
{
    uint32_t page = 0, usage = 0;
    bool usageSeen = false;
    for (std::size_t i = 0; i < d.size();) {
        const uint8_t prefix = d[i];
        if (prefix == 0xFE) return 0;  // long items belong to no boot interface
        const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + size > d.size()) return 0;
        uint32_t value = 0;
        for (std::size_t k = 0; k < size; ++k) value |= uint32_t{d[i + 1 + k]} << (8 * k);
        const uint8_t tag = prefix & 0xFC;
        if (tag == 0x84) return 0;  // a report ID
        if (tag == 0x04) page = value;
        if (tag == 0x08 && !usageSeen) usage = value, usageSeen = true;
        if (tag == 0xA0) break;
        i += 1 + size;
    }
    if (page != 1 || !usageSeen) return 0;
    return usage == 2 ? 2 : usage == 6 ? 1 : 0;
}

// The interface, its HID class descriptor and the interrupt IN endpoint, at full and high speed.
std::vector<uint8_t> Descriptors(const std::vector<uint8_t>& reportDescriptor)
{
    const uint8_t protocol = BootProtocol(reportDescriptor);
    const auto size = static_cast<uint16_t>(reportDescriptor.size());
    const uint8_t subclass = protocol ? 1 : 0;
    const std::vector<uint8_t> speed = {
        9, 4, 0, 0, 1, 3, subclass, protocol, 1,                                                        // interface
        9, 0x21, 0x11, 0x01, 0, 1, 0x22, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),   // HID
        7, 5, 0x81, 3, 64, 0, 4};                                                                       // endpoint
    std::vector<uint8_t> out;
    Le32(out, FUNCTIONFS_DESCRIPTORS_MAGIC_V2);
    Le32(out, 0);
    Le32(out, FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_HAS_HS_DESC);
    Le32(out, 3);
    Le32(out, 3);
    out.insert(out.end(), speed.begin(), speed.end());
    out.insert(out.end(), speed.begin(), speed.end());
    PatchLength(out);
    return out;
}

std::vector<uint8_t> Strings(const std::string& name)
{
    std::vector<uint8_t> out;
    Le32(out, FUNCTIONFS_STRINGS_MAGIC);
    Le32(out, 0);
    Le32(out, 1);
    Le32(out, 1);
    Le16(out, 0x0409);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    PatchLength(out);
    return out;
}

}  // namespace

UsbHidInterface::UsbHidInterface(sim::NodeDescription description, Log log)
    : description_(std::move(description)), log_(std::move(log)), answers_(description_.featureAnswers)
{
}

UsbHidInterface::~UsbHidInterface() { Close(); }

bool UsbHidInterface::Open(const std::string& instance, const std::string& mountPoint, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(mountPoint, ec);
    if (::mount(instance.c_str(), mountPoint.c_str(), "functionfs", 0, nullptr) != 0) {
        error = "cannot mount functionfs " + instance + ": " + std::strerror(errno);
        return false;
    }
    mountPoint_ = mountPoint;
    ep0_ = ::open((mountPoint + "/ep0").c_str(), O_RDWR | O_CLOEXEC);
    if (ep0_ < 0) {
        error = "cannot open ep0 of " + instance + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<uint8_t> descriptors = Descriptors(description_.reportDescriptor);
    const std::vector<uint8_t> strings = Strings(description_.name.empty() ? "HID" : description_.name);
    if (::write(ep0_, descriptors.data(), descriptors.size()) < 0 ||
        ::write(ep0_, strings.data(), strings.size()) < 0) {
        error = "FunctionFS refused the descriptors of " + instance + ": " + std::strerror(errno);
        return false;
    }
    // Non-blocking: a write before the host configured the device fails at once instead of
    // waiting for it.
    ep1_ = ::open((mountPoint + "/ep1").c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (ep1_ < 0) {
        error = "cannot open the interrupt endpoint of " + instance + ": " + std::strerror(errno);
        return false;
    }
    stop_ = false;
    writer_ = std::thread([this] { WriteInputs(); });
    return true;
}

// The gadget is unbound first: that ends a write the host never took.
void UsbHidInterface::Close()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (ep1_ >= 0) ::close(ep1_);
    if (ep0_ >= 0) ::close(ep0_);
    ep0_ = ep1_ = -1;
    if (!mountPoint_.empty()) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    mountPoint_.clear();
}

bool UsbHidInterface::SendInput(const std::vector<uint8_t>& report, int timeoutMs)
{
    auto pending = std::make_shared<Pending>();
    pending->report = report;
    std::unique_lock lock(mutex_);
    if (ep1_ < 0) return false;
    queue_.push_back(pending);
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return pending->done; });
    return pending->taken;
}

void UsbHidInterface::WriteInputs()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        const std::shared_ptr<Pending> next = queue_.front();
        queue_.pop_front();
        lock.unlock();
        const ssize_t n = ::write(ep1_, next->report.data(), next->report.size());
        lock.lock();
        next->done = true;
        next->taken = n == static_cast<ssize_t>(next->report.size());
        changed_.notify_all();
    }
}

void UsbHidInterface::Respond(const std::vector<uint8_t>& data)
{
    [[maybe_unused]] ssize_t n = ::write(ep0_, data.data(), data.size());
}

// A transfer in the wrong direction is FunctionFS's way to stall.
void UsbHidInterface::Stall(bool in)
{
    if (in) {
        [[maybe_unused]] ssize_t n = ::read(ep0_, nullptr, 0);
    } else {
        [[maybe_unused]] ssize_t n = ::write(ep0_, nullptr, 0);
    }
}

void UsbHidInterface::ServeEp0()
{
    usb_functionfs_event event{};
    if (::read(ep0_, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) return;
    if (event.type != FUNCTIONFS_SETUP) return;
    const usb_ctrlrequest& r = event.u.setup;
    const bool in = r.bRequestType & USB_DIR_IN;
    const uint16_t value = r.wValue, length = r.wLength;
    const uint8_t type = value >> 8, id = value & 0xFF;
    if (in && r.bRequest == USB_REQ_GET_DESCRIPTOR && type == 0x22) {
        std::vector<uint8_t> reply = description_.reportDescriptor;
        if (reply.size() > length) reply.resize(length);
        return Respond(reply);
    }
    if (in && r.bRequestType == 0xA1 && r.bRequest == 0x01 && type == 3) {  // GET_REPORT, feature
        log_(false, {id});
        for (const auto& a : answers_)
            if (!a.empty() && a[0] == id) {
                std::vector<uint8_t> reply = a;
                if (reply.size() > length) reply.resize(length);
                return Respond(reply);
            }
        return Stall(in);
    }
    if (!in && r.bRequestType == 0x21 && r.bRequest == 0x09) {  // SET_REPORT
        std::vector<uint8_t> data(length);
        if (::read(ep0_, data.data(), data.size()) != static_cast<ssize_t>(data.size()) || data.empty() || type != 3)
            return;
        bool replaced = false;
        for (auto& a : answers_)
            if (!a.empty() && a[0] == data[0]) a = data, replaced = true;
        if (!replaced) answers_.push_back(data);
        log_(true, data);
        return;
    }
    if (!in && r.bRequestType == 0x21 && (r.bRequest == 0x0A || r.bRequest == 0x0B)) {  // SET_IDLE, SET_PROTOCOL
        [[maybe_unused]] ssize_t n = ::read(ep0_, nullptr, 0);
        return;
    }
    Stall(in);
}

}  // namespace quillet::testmouse
