#include "UsbGadget.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <unistd.h>

#include "UsbHidInterface.h"

namespace quillet::testmouse {

namespace {

namespace fs = std::filesystem;

const char* kGadgets = "/sys/kernel/config/usb_gadget";
const char* kUdc = "dummy_udc.0";
// dummy_hcd has interrupt IN endpoints for seven interfaces: the eighth gets an address already
// taken (the host skips it, so that interface has no node) and more do not bind at all.
constexpr std::size_t kMaxInterfaces = 7;

}  // namespace

UsbGadget::UsbGadget(sim::MouseDescription description, std::string folder)
    : description_(std::move(description)), folder_(std::move(folder))
{
}

UsbGadget::~UsbGadget() { Stop(); }

bool UsbGadget::Write(const std::string& path, const std::string& value, std::string& error)
{
    std::ofstream out(path);
    out << value;
    out.flush();
    if (!out) error = "cannot write '" + value + "' to " + path + ": " + std::strerror(errno);
    return static_cast<bool>(out);
}

bool UsbGadget::Start(std::string& error)
{
    if (description_.nodes.empty() || description_.nodes.size() > kMaxInterfaces) {
        error = "a USB test mouse has 1 to " + std::to_string(kMaxInterfaces) + " nodes, this description " +
                std::to_string(description_.nodes.size());
        return false;
    }
    if (::system("modprobe -a dummy_hcd libcomposite usb_f_fs usbhid hid-generic") != 0) {
        error = "the USB gadget modules do not load";
        return false;
    }
    if (!fs::exists(kGadgets)) ::mount("none", "/sys/kernel/config", "configfs", 0, nullptr);
    gadget_ = std::string(kGadgets) + "/quillet";
    std::error_code ec;
    fs::create_directories(gadget_ + "/strings/0x409", ec);
    fs::create_directories(gadget_ + "/configs/c.1/strings/0x409", ec);
    // The whole device has the first node's ids and name, as the nodes of one device share them.
    const sim::NodeDescription& first = description_.nodes.front();
    char id[16];
    std::snprintf(id, sizeof id, "0x%04x", first.vendorId);
    if (!Write(gadget_ + "/idVendor", id, error)) return false;
    std::snprintf(id, sizeof id, "0x%04x", first.productId);
    if (!Write(gadget_ + "/idProduct", id, error)) return false;
    Write(gadget_ + "/strings/0x409/product", first.name, error);
    Write(gadget_ + "/configs/c.1/strings/0x409/configuration", "mouse", error);

    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    for (std::size_t i = 0; i < description_.nodes.size(); ++i) {
        const std::string instance = "q" + std::to_string(i);
        const std::string function = gadget_ + "/functions/ffs." + instance;
        fs::create_directories(function, ec);
        // Interfaces are numbered in the order their functions join the configuration.
        fs::create_symlink(function, gadget_ + "/configs/c.1/ffs." + instance, ec);
        const auto log = [this, i](bool set, const std::vector<uint8_t>& report) {
            if (set) {
                requests_.NoteSet(report);
                std::lock_guard lock(mutex_);
                if (IsFactoryReset(report)) resetPending_ = true;
            }
            requests_.NoteLine(std::string(set ? "set " : "get ") + std::to_string(i) + " " + HexOf(report));
        };
        interfaces_.push_back(std::make_unique<UsbHidInterface>(description_.nodes[i], log));
        if (!interfaces_.back()->Open(instance, folder_ + "/ffs" + std::to_string(i), error)) return false;
    }
    thread_ = std::thread([this] { Serve(); });
    return Plug(error);
}

void UsbGadget::Stop()
{
    if (gadget_.empty()) return;
    std::string error;
    Unplug(error);
    const uint64_t one = 1;
    if (wake_ >= 0) [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    for (auto& i : interfaces_) i->Close();
    interfaces_.clear();
    if (wake_ >= 0) ::close(wake_);
    wake_ = -1;
    std::error_code ec;
    for (std::size_t i = 0; i < description_.nodes.size(); ++i) {
        fs::remove(gadget_ + "/configs/c.1/ffs.q" + std::to_string(i), ec);
        fs::remove(gadget_ + "/functions/ffs.q" + std::to_string(i), ec);
    }
    fs::remove(gadget_ + "/configs/c.1/strings/0x409", ec);
    fs::remove(gadget_ + "/configs/c.1", ec);
    fs::remove(gadget_ + "/strings/0x409", ec);
    fs::remove(gadget_, ec);
    gadget_.clear();
}

bool UsbGadget::Unplug(std::string& error) { return Write(gadget_ + "/UDC", "\n", error); }

bool UsbGadget::Plug(std::string& error) { return Write(gadget_ + "/UDC", kUdc, error); }

bool UsbGadget::SendInput(std::size_t node, const std::vector<uint8_t>& report, int timeoutMs)
{
    return node < interfaces_.size() && interfaces_[node]->SendInput(report, timeoutMs);
}

void UsbGadget::Serve()
{
    std::vector<pollfd> fds{{wake_, POLLIN, 0}};
    for (const auto& i : interfaces_) fds.push_back({i->Ep0(), POLLIN, 0});
    for (;;) {
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) return;
        for (std::size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents) interfaces_[i - 1]->ServeEp0();
        bool reset = false;
        {
            std::lock_guard lock(mutex_);
            reset = std::exchange(resetPending_, false);
        }
        if (reset)
            for (auto& i : interfaces_) i->RestoreAnswers();
    }
}

}  // namespace quillet::testmouse
