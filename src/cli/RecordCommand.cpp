// quilletctl record [FILE] [--seconds N]: what the kernel shows of the mouse, in the
// hid-recorder format, for a bug report. It only reads: no report is ever sent to the mouse.
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "device/codec/ActionRecord.h"
#include "device/identity/DeviceIdentity.h"
#include "device/sim/MouseDescription.h"
#include "platform/deviceio/hid/HidrawBackend.h"
#include "platform/deviceio/hid/ReportDescriptor.h"
#include "platform/os/version/Version.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace quillet::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxSeconds = 600;
// The two reports the agent reads back; their lengths include the report ID.
constexpr struct {
    uint8_t id;
    int length;
} kReadBack[] = {{device::kSettingsReportId, static_cast<int>(device::kSettingsReportLength)},
                 {device::kButtonReportId, static_cast<int>(device::kButtonReportLength)}};

std::string UeventValue(const std::string& uevent, const std::string& key)
{
    std::istringstream lines(uevent);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

struct Node {
    std::string name;  // hidrawN
    sim::NodeDescription description;
    int fd = -1;
};

std::string Header(int nodes, int seconds)
{
    utsname u{};
    ::uname(&u);
    char date[64] = "";
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    std::ostringstream out;
    out << "# Norvale Quillet mouse, recorded by quilletctl record " << version::kVersion << "\n"
        << "# kernel: " << u.sysname << ' ' << u.release << ' ' << u.version << ' ' << u.machine << "\n"
        << "# date: " << date << "\n"
        << "# " << nodes << " hidraw node(s) with the mouse's ids; input reports for " << seconds << " s\n"
        << "# F: lines are the answers to get-feature of reports 3 and 4 (report ID first)\n";
    return out.str();
}

int RunRecord(const std::vector<std::string>& args)
{
    CliArgs parsed(args, {"--seconds"}, {});
    if (!parsed.ok()) return UsageError(parsed.error());
    if (parsed.positional().size() > 1) return UsageError("record takes at most one file name");
    int seconds = 0;
    if (const auto text = parsed.value("--seconds")) {
        const auto n = CliArgs::ParseInt(*text);
        if (!n || *n < 0 || *n > kMaxSeconds)
            return UsageError("--seconds takes a whole number from 0 to " + std::to_string(kMaxSeconds));
        seconds = *n;
    }

    const char* root = std::getenv("QUILLET_HIDRAW_ROOT");
    const std::string sysfs = std::string(root ? root : "") + "/sys";
    const fs::path sys = sysfs + "/class/hidraw";
    const fs::path dev = std::string(root ? root : "") + "/dev";

    std::vector<Node> nodes;
    std::string notes;
    for (const std::string& name : deviceio::HidrawNodeNames(sysfs)) {
        if (nodes.size() >= sim::kMaxNodes) {
            notes += "# more nodes with the mouse's ids than " + std::to_string(sim::kMaxNodes) + ": the rest left out\n";
            break;
        }
        std::string uevent, descriptor;
        uint16_t vendor = 0, product = 0;
        if (!deviceio::ReadSysfsFile(sys / name / "device" / "uevent", uevent, 64 * 1024) ||
            !deviceio::ParseHidId(uevent, vendor, product) || !device::IsOurMouse(vendor, product))
            continue;
        Node node;
        node.name = name;
        deviceio::ReadSysfsFile(sys / name / "device" / "report_descriptor", descriptor, sim::kMaxDescriptorBytes);
        node.description.reportDescriptor.assign(descriptor.begin(), descriptor.end());
        node.description.name = UeventValue(uevent, "HID_NAME");
        node.description.phys = UeventValue(uevent, "HID_PHYS");
        node.description.bus = static_cast<uint16_t>(std::strtoul(UeventValue(uevent, "HID_ID").c_str(), nullptr, 16));
        node.description.vendorId = vendor;
        node.description.productId = product;
        // Read-only: the node is opened for reading, and only get-feature is asked.
        node.fd = ::open((dev / name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (node.fd < 0) {
            notes += "# " + name + ": cannot open " + (dev / name).string() + ": " + std::strerror(errno) + "\n";
        } else {
            const deviceio::DescriptorSummary summary = deviceio::ParseReportDescriptor(
                node.description.reportDescriptor.data(), node.description.reportDescriptor.size());
            for (const auto& wanted : kReadBack) {
                const bool has = std::any_of(summary.reports.begin(), summary.reports.end(), [&](const auto& r) {
                    return r.id == wanted.id && r.FeatureLength() == wanted.length;
                });
                if (!has) continue;
                std::vector<uint8_t> report(static_cast<std::size_t>(wanted.length), 0);
                report[0] = wanted.id;
                const int r = ::ioctl(node.fd, HIDIOCGFEATURE(report.size()), report.data());
                if (r == wanted.length)
                    node.description.SetFeatureAnswer(std::move(report));
                else
                    notes += "# " + name + ": get-feature of report " + std::to_string(wanted.id) + " failed: " +
                             (r < 0 ? std::strerror(errno) : "short answer of " + std::to_string(r) + " bytes") + "\n";
            }
        }
        nodes.push_back(std::move(node));
    }

    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::seconds(seconds);
    std::vector<pollfd> fds;
    for (const Node& n : nodes) fds.push_back({n.fd, POLLIN, 0});
    while (seconds > 0 && !fds.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (::poll(fds.data(), fds.size(), static_cast<int>(left.count())) <= 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            uint8_t buffer[sim::kMaxReportBytes];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0 || nodes[i].description.events.size() >= sim::kMaxEventsPerNode) continue;
            sim::InputEvent event;
            event.time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            event.bytes.assign(buffer, buffer + n);
            nodes[i].description.events.push_back(std::move(event));
        }
    }
    for (const Node& n : nodes)
        if (n.fd >= 0) ::close(n.fd);

    sim::MouseDescription description;
    for (Node& n : nodes) description.nodes.push_back(std::move(n.description));
    const std::string text = Header(static_cast<int>(description.nodes.size()), seconds) + notes +
                             sim::FormatMouseDescription(description);
    if (parsed.positional().empty()) {
        std::cout << text;
    } else {
        std::ofstream out(parsed.positional().front(), std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return Fail("cannot write " + parsed.positional().front());
    }
    if (description.nodes.empty()) return Fail("no hidraw node with the mouse's ids (see quilletctl doctor)");
    return 0;
}

}  // namespace

const Command kRecordCommand = {
    "record", "record [FILE] [--seconds N]",
    "Writes what the kernel shows of the mouse, for a bug report: every hidraw node with the\n"
    "mouse's ids (report descriptor, name, physical path, bus and ids), the mouse's answers to\n"
    "get-feature of reports 3 and 4, and the input reports of N seconds (default 0; press the DPI\n"
    "button meanwhile), in the hid-recorder format with a comment header (version, kernel, date).\n"
    "It only reads: nothing is sent to the mouse. Without FILE the recording goes to standard\n"
    "output. The test mouse of the source tree can be started from such a file.",
    RunRecord};

}  // namespace quillet::cli
