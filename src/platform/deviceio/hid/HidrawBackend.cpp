#include "platform/deviceio/hid/HidrawBackend.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/deviceio/hid/ReportDescriptor.h"

namespace quillet::deviceio {

namespace {

namespace fs = std::filesystem;

// The kernel waits 5 s for a device's answer to a feature request; a refusal comes at once.
// Anything that took this long was no answer, whatever error the transport gave for it.
constexpr auto kNoAnswerAfter = std::chrono::milliseconds(1500);

// A report descriptor is at most 4096 bytes (HID_MAX_DESCRIPTOR_SIZE); anything larger is not one.
constexpr std::size_t kMaxDescriptorBytes = 4096;

class HidrawHandle : public HidHandle {
public:
    HidrawHandle(int fd, int wake) : fd_(fd), wake_(wake) {}
    ~HidrawHandle() override
    {
        ::close(fd_);
        ::close(wake_);
    }

    bool SetFeature(const uint8_t* data, std::size_t length) override
    {
        if (length == 0 || length > 0x3FFF) return false;  // the ioctl's size field has 14 bits
        const auto start = std::chrono::steady_clock::now();
        int r;
        do r = ::ioctl(fd_, HIDIOCSFEATURE(length), data);
        while (r < 0 && errno == EINTR);
        NoteOutcome(r >= 0, start);
        return r >= 0;
    }

    bool GetFeature(uint8_t* data, std::size_t length) override
    {
        if (length == 0 || length > 0x3FFF) return false;
        const auto start = std::chrono::steady_clock::now();
        int r;
        do r = ::ioctl(fd_, HIDIOCGFEATURE(length), data);
        while (r < 0 && errno == EINTR);
        NoteOutcome(r >= 0, start);
        // The reply's byte count: a shorter reply is no report (the rest would read as zeros).
        return r >= 0 && static_cast<std::size_t>(r) == length;
    }

    bool LastRequestTimedOut() const override { return timedOut_; }

    ReadResult ReadInput(uint8_t* buffer, std::size_t capacity) override
    {
        for (;;) {
            pollfd fds[2] = {{wake_, POLLIN, 0}, {fd_, POLLIN, 0}};
            const int r = ::poll(fds, 2, -1);
            if (r < 0) {
                if (errno == EINTR) continue;
                return {ReadStatus::Failed, 0};
            }
            if (fds[0].revents) return {ReadStatus::Cancelled, 0};
            if (fds[1].revents & POLLIN) {
                const ssize_t n = ::read(fd_, buffer, capacity);
                if (n > 0) return {ReadStatus::Data, static_cast<std::size_t>(n)};
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
                return {ReadStatus::Failed, 0};
            }
            if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) return {ReadStatus::Failed, 0};
        }
    }

    void CancelRead() override
    {
        const uint64_t one = 1;
        // The counter stays non-zero, so every later read is cancelled as well.
        [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
    }

private:
    void NoteOutcome(bool ok, std::chrono::steady_clock::time_point start)
    {
        const int error = errno;
        timedOut_ = !ok && (error == ETIMEDOUT || std::chrono::steady_clock::now() - start >= kNoAnswerAfter);
        errno = error;
    }

    int fd_;
    int wake_;
    bool timedOut_ = false;  // feature requests come from one thread at a time
};

// Numeric order of the node suffix, so hidraw2 comes before hidraw10.
bool NodeLess(const std::string& a, const std::string& b)
{
    const auto digits = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
        return i;
    };
    const std::size_t da = digits(a), db = digits(b);
    if (a.compare(0, da, b, 0, db) != 0) return a < b;
    const std::string na = a.substr(da), nb = b.substr(db);
    if (na.size() != nb.size()) return na.size() < nb.size();
    return na < nb;
}

}  // namespace

bool ParseHidId(const std::string& uevent, uint16_t& vendor, uint16_t& product)
{
    std::istringstream lines(uevent);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("HID_ID=", 0) != 0) continue;
        unsigned bus = 0;
        unsigned long v = 0, p = 0;
        char tail = 0;
        if (std::sscanf(line.c_str() + 7, "%x:%lx:%lx%c", &bus, &v, &p, &tail) < 3) return false;
        if (v > 0xFFFF || p > 0xFFFF) return false;
        vendor = static_cast<uint16_t>(v);
        product = static_cast<uint16_t>(p);
        return true;
    }
    return false;
}

std::vector<std::string> HidrawNodeNames(const std::string& sysfsRoot)
{
    std::vector<std::string> nodes;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(sysfsRoot) / "class" / "hidraw", ec), end; !ec && it != end;
         it.increment(ec))
        nodes.push_back(it->path().filename().string());
    std::sort(nodes.begin(), nodes.end(), NodeLess);
    return nodes;
}

bool ReadSysfsFile(const std::string& path, std::string& out, std::size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (out.size() > limit) out.resize(limit);
    return !in.bad();
}

HidrawBackend::HidrawBackend(std::string sysfsRoot, std::string devRoot)
    : sysfsRoot_(std::move(sysfsRoot)), devRoot_(std::move(devRoot))
{
}

std::vector<InterfaceInfo> HidrawBackend::Enumerate()
{
    std::vector<InterfaceInfo> out;
    const fs::path classDir = fs::path(sysfsRoot_) / "class" / "hidraw";
    for (const std::string& node : HidrawNodeNames(sysfsRoot_)) {
        const fs::path device = classDir / node / "device";
        std::string uevent, descriptor;
        InterfaceInfo info;
        if (!ReadSysfsFile(device / "uevent", uevent, 64 * 1024) ||
            !ParseHidId(uevent, info.vendorId, info.productId))
            continue;
        if (!ReadSysfsFile(device / "report_descriptor", descriptor, kMaxDescriptorBytes)) continue;
        const DescriptorSummary summary = ParseReportDescriptor(
            reinterpret_cast<const uint8_t*>(descriptor.data()), descriptor.size());
        info.path = (fs::path(devRoot_) / node).string();
        for (const ReportLengths& r : summary.reports)
            if (r.InputLength() > 0) info.inputReports.push_back({r.id, r.InputLength()});
        info.outputLengths = summary.OutputLengths();
        info.featureLengths = summary.FeatureLengths();
        out.push_back(std::move(info));
    }
    return out;
}

std::unique_ptr<HidHandle> HidrawBackend::Open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<HidrawHandle>(fd, wake);
}

}  // namespace quillet::deviceio
