#include "UsbGadgetNode.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <linux/usb/ch9.h>
#include <linux/usb/functionfs.h>
#include <poll.h>
#include <sys/mount.h>
#include <unistd.h>

namespace quillet::testmouse {

namespace {

namespace fs = std::filesystem;

const char* kGadgets = "/sys/kernel/config/usb_gadget";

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

// Interface, HID class descriptor and interrupt IN endpoint, for full and high speed.
std::vector<uint8_t> Descriptors(std::size_t reportDescriptorSize)
{
    std::vector<uint8_t> speed = {9, 4, 0, 0, 1, 3, 0, 0, 1,
                                  9, 0x21, 0x11, 0x01, 0, 1, 0x22,
                                  static_cast<uint8_t>(reportDescriptorSize), static_cast<uint8_t>(reportDescriptorSize >> 8),
                                  7, 5, 0x81, 3, 64, 0, 4};
    std::vector<uint8_t> out;
    Le32(out, FUNCTIONFS_DESCRIPTORS_MAGIC_V2);
    Le32(out, 0);  // length, below
    Le32(out, FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_HAS_HS_DESC);
    Le32(out, 3);
    Le32(out, 3);
    out.insert(out.end(), speed.begin(), speed.end());
    out.insert(out.end(), speed.begin(), speed.end());
    const auto length = static_cast<uint32_t>(out.size());
    std::memcpy(&out[4], &length, 4);
    return out;
}

std::vector<uint8_t> Strings()
{
    const char text[] = "Norvale Quillet";
    std::vector<uint8_t> out;
    Le32(out, FUNCTIONFS_STRINGS_MAGIC);
    Le32(out, 0);
    Le32(out, 1);
    Le32(out, 1);
    Le16(out, 0x0409);
    out.insert(out.end(), text, text + sizeof text);
    const auto length = static_cast<uint32_t>(out.size());
    std::memcpy(&out[4], &length, 4);
    return out;
}

}  // namespace

UsbGadgetNode::UsbGadgetNode(sim::NodeDescription description, std::string folder)
    : description_(std::move(description)), folder_(std::move(folder)), answers_(description_.featureAnswers)
{
}

UsbGadgetNode::~UsbGadgetNode() { Stop(); }

bool UsbGadgetNode::Write(const std::string& path, const std::string& value, std::string& error)
{
    std::ofstream out(path);
    out << value;
    out.flush();
    if (!out) error = "cannot write " + value + " to " + path + ": " + std::strerror(errno);
    return static_cast<bool>(out);
}

bool UsbGadgetNode::Start(std::string& error)
{
    if (::system("modprobe -a dummy_hcd libcomposite usb_f_fs usbhid") != 0) {
        error = "the USB gadget modules do not load";
        return false;
    }
    if (!fs::exists(kGadgets)) ::mount("none", "/sys/kernel/config", "configfs", 0, nullptr);
    gadget_ = std::string(kGadgets) + "/quillet";
    std::error_code ec;
    fs::create_directories(gadget_ + "/strings/0x409", ec);
    fs::create_directories(gadget_ + "/configs/c.1/strings/0x409", ec);
    fs::create_directories(gadget_ + "/functions/ffs.quillet", ec);
    char id[16];
    std::snprintf(id, sizeof id, "0x%04x", description_.vendorId);
    if (!Write(gadget_ + "/idVendor", id, error)) return false;
    std::snprintf(id, sizeof id, "0x%04x", description_.productId);
    if (!Write(gadget_ + "/idProduct", id, error)) return false;
    Write(gadget_ + "/strings/0x409/product", description_.name, error);
    Write(gadget_ + "/strings/0x409/manufacturer", "Norvale", error);
    Write(gadget_ + "/configs/c.1/strings/0x409/configuration", "mouse", error);
    fs::create_symlink(gadget_ + "/functions/ffs.quillet", gadget_ + "/configs/c.1/ffs.quillet", ec);

    const std::string mountPoint = folder_ + "/ffs";
    fs::create_directories(mountPoint, ec);
    if (::mount("quillet", mountPoint.c_str(), "functionfs", 0, nullptr) != 0 && errno != EBUSY) {
        error = std::string("cannot mount functionfs: ") + std::strerror(errno);
        return false;
    }
    ep0_ = ::open((mountPoint + "/ep0").c_str(), O_RDWR | O_CLOEXEC);
    if (ep0_ < 0) {
        error = std::string("cannot open ep0: ") + std::strerror(errno);
        return false;
    }
    const std::vector<uint8_t> descriptors = Descriptors(description_.reportDescriptor.size());
    const std::vector<uint8_t> strings = Strings();
    if (::write(ep0_, descriptors.data(), descriptors.size()) < 0 || ::write(ep0_, strings.data(), strings.size()) < 0) {
        error = std::string("FunctionFS refused the descriptors: ") + std::strerror(errno);
        return false;
    }
    stop_ = false;
    thread_ = std::thread([this] { Serve(); });
    return Write(gadget_ + "/UDC", "dummy_udc.0", error);
}

void UsbGadgetNode::Stop()
{
    if (gadget_.empty()) return;
    std::string error;
    Write(gadget_ + "/UDC", "\n", error);
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (ep0_ >= 0) ::close(ep0_);
    ep0_ = -1;
    ::umount2((folder_ + "/ffs").c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove(gadget_ + "/configs/c.1/ffs.quillet", ec);
    fs::remove(gadget_ + "/configs/c.1/strings/0x409", ec);
    fs::remove(gadget_ + "/configs/c.1", ec);
    fs::remove(gadget_ + "/functions/ffs.quillet", ec);
    fs::remove(gadget_ + "/strings/0x409", ec);
    fs::remove(gadget_, ec);
    gadget_.clear();
}

std::vector<uint8_t> UsbGadgetNode::LastSet(uint8_t reportId) const
{
    ++busy_;
    std::vector<uint8_t> out;
    for (const auto& s : sets_)
        if (!s.empty() && s[0] == reportId) out = s;
    --busy_;
    return out;
}

void UsbGadgetNode::Serve()
{
    while (!stop_) {
        pollfd p{ep0_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        usb_functionfs_event event{};
        if (::read(ep0_, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) continue;
        if (event.type != FUNCTIONFS_SETUP) continue;
        const usb_ctrlrequest& r = event.u.setup;
        const bool in = r.bRequestType & USB_DIR_IN;
        const uint16_t value = r.wValue, length = r.wLength;
        std::vector<uint8_t> reply;
        bool ok = false;
        if (in && r.bRequest == USB_REQ_GET_DESCRIPTOR && (value >> 8) == 0x22) {
            reply = description_.reportDescriptor;
            ok = true;
        } else if (in && r.bRequestType == 0xA1 && r.bRequest == 0x01) {  // GET_REPORT
            for (const auto& a : answers_)
                if (!a.empty() && a[0] == (value & 0xFF)) {
                    reply = a;
                    ok = true;
                }
        } else if (!in && r.bRequestType == 0x21 && r.bRequest == 0x09) {  // SET_REPORT
            std::vector<uint8_t> data(length);
            if (::read(ep0_, data.data(), data.size()) == static_cast<ssize_t>(data.size()) && !data.empty()) {
                bool replaced = false;
                for (auto& a : answers_)
                    if (!a.empty() && a[0] == data[0]) a = data, replaced = true;
                if (!replaced) answers_.push_back(data);
                if (data.size() >= 2 && data[0] == 6 && data[1] == 0x5A) answers_ = description_.featureAnswers;
                while (busy_) std::this_thread::yield();
                sets_.push_back(std::move(data));
            }
            continue;
        } else if (!in && r.bRequestType == 0x21 && (r.bRequest == 0x0A || r.bRequest == 0x0B)) {  // SET_IDLE, SET_PROTOCOL
            [[maybe_unused]] ssize_t n = ::read(ep0_, nullptr, 0);
            continue;
        }
        if (in && ok) {
            if (reply.size() > length) reply.resize(length);
            [[maybe_unused]] ssize_t n = ::write(ep0_, reply.data(), reply.size());
        } else if (in) {
            [[maybe_unused]] ssize_t n = ::read(ep0_, nullptr, 0);  // the wrong direction stalls
        } else {
            [[maybe_unused]] ssize_t n = ::write(ep0_, nullptr, 0);
        }
    }
}

}  // namespace quillet::testmouse
