// The agent and quilletctl from the build tree against the test mouse as a real USB device: one
// gadget on the guest's dummy host with one HID interface per node, the guest's own usbhid on
// the host side, input reports on the interfaces' interrupt endpoints.
#include "KernelFixture.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace quillet::vmtest;

namespace {

namespace fs = std::filesystem;

// The hidraw nodes of the dummy host's device by interface number, from their sysfs paths
// (…/dummy_hcd.0/usb1/1-1/1-1:1.K/…).
std::map<int, std::string> NodesByInterface()
{
    std::map<int, std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/sys/class/hidraw", ec)) {
        const std::string device = fs::canonical(entry.path() / "device", ec).string();
        const std::size_t at = device.find("/1-1:1.");
        if (ec || device.find("dummy_hcd") == std::string::npos || at == std::string::npos) continue;
        out[std::stoi(device.substr(at + 7))] = entry.path().filename().string();
    }
    return out;
}

std::vector<uint8_t> SysfsDescriptor(const std::string& hidraw)
{
    std::ifstream in("/sys/class/hidraw/" + hidraw + "/device/report_descriptor", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the next input report read from an open hidraw node is, or empty after a second.
std::vector<uint8_t> ReadReport(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) return {};
    std::vector<uint8_t> buffer(64);
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return buffer;
}

class UsbMouse : public KernelFixture {};

}  // namespace

// In every layout the interfaces are the description's nodes in its order; the agent reads the
// mouse back, applies to it to the byte, resets it and follows the DPI button's stage report on
// the interrupt endpoint, while a boot mouse's motion (02 00 fd) leaves the stage alone.
TEST_F(UsbMouse, EveryLayoutReadsBackAppliesResetsAndFollowsTheDpiButton)
{
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        StartUsbMouse(layout.make());
        ASSERT_FALSE(HasFatalFailure());
        const std::map<int, std::string> nodes = NodesByInterface();
        ASSERT_EQ(nodes.size(), description_.nodes.size());
        for (const auto& [number, hidraw] : nodes) {
            ASSERT_LT(static_cast<std::size_t>(number), description_.nodes.size());
            EXPECT_EQ(SysfsDescriptor(hidraw), description_.nodes[number].reportDescriptor) << "interface " << number;
        }

        StartAgent();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Status().contains("device: present")) << Status().toStdString();
        const auto requests = usb_->Requests();
        EXPECT_GE(std::count_if(requests.begin(), requests.end(),
                                [](const std::string& r) { return r.rfind("get ", 0) == 0; }),
                  2)
            << "no read-back at start";
        WaitPastReadBackWindow();
        QString out, err;
        EXPECT_EQ(Ctl({"apply"}, &out, &err), 0) << err.toStdString();
        EXPECT_EQ(QString::fromStdString(HexOf(usb_->LastSet(3))), ReportLine("settings"));
        EXPECT_EQ(QString::fromStdString(HexOf(usb_->LastSet(4))), ReportLine("buttons"));
        EXPECT_EQ(Ctl({"reset"}, &out, &err), 0) << err.toStdString();
        EXPECT_EQ(HexOf(usb_->LastSet(6)), "065a000000000000");

        const std::size_t stageNode = StageNode(description_);
        ASSERT_TRUE(usb_->SendInput(stageNode, {0x02, 0x00, 0x03, 0x00})) << "the host did not take the stage report";
        EXPECT_TRUE(WaitFor([&] { return Stage() == 2; }, 5000)) << "stage " << Stage();

        if (HasBootMouse(description_)) {
            // usbhid polls an interface only while its node is open, as a desktop keeps a
            // mouse's open: this one is, so the motion reaches every reader of the node.
            const std::string boot = "/dev/" + nodes.at(static_cast<int>(BootMouseNode(description_)));
            const int fd = ::open(boot.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0) << boot;
            EXPECT_TRUE(usb_->SendInput(BootMouseNode(description_), {0x02, 0x00, 0xfd}))
                << "the host did not take the motion";
            EXPECT_EQ(ReadReport(fd), (std::vector<uint8_t>{0x02, 0x00, 0xfd}));
            ::close(fd);
            Pump(500);
            EXPECT_EQ(Stage(), 2) << "motion changed the stage";
            ASSERT_TRUE(usb_->SendInput(stageNode, {0x02, 0x00, 0x07, 0x00}));
            EXPECT_TRUE(WaitFor([&] { return Stage() == 6; }, 5000)) << "stage " << Stage();
            EXPECT_EQ(SettingsInt("Profile0Setting", "DPI_Cur"), 6);
        }
        StopAgent();
        TearDown();
        SetUp();
    }
}

// The project's udev rule, as installed, tags every hidraw node of the mouse for the logged-in
// user: the vendor interfaces and the boot mouse's and keyboard's.
TEST_F(UsbMouse, TheUdevRuleTagsEveryNodeOfTheMouse)
{
    StartUsbMouse(WithBootInterfaces(PerCollection(), false));
    ASSERT_FALSE(HasFatalFailure());
    const std::map<int, std::string> nodes = NodesByInterface();
    ASSERT_EQ(nodes.size(), description_.nodes.size());
    UseBuiltUdevRule();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [number, hidraw] : nodes) {
        SCOPED_TRACE(hidraw + " (interface " + std::to_string(number) + ")");
        QProcess test;
        test.setProcessChannelMode(QProcess::MergedChannels);
        test.start("udevadm", {"test", "--action=add", QString::fromStdString("/sys/class/hidraw/" + hidraw)});
        ASSERT_TRUE(test.waitForFinished(30000));
        const QString said = QString::fromUtf8(test.readAll());
        EXPECT_TRUE(said.contains("70-norvale-quillet.rules")) << said.right(2000).toStdString();
        EXPECT_TRUE(said.contains(QRegularExpression("TAGS=.*:uaccess:"))) << said.right(2000).toStdString();
    }
}

// Unbinding the gadget unplugs the mouse, binding it plugs it in again (also quickly): the agent
// follows, reads it back and hears its DPI button again.
TEST_F(UsbMouse, UnplugAndReplugOfTheGadget)
{
    StartUsbMouse(PerCollection());
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    // Stages other than the factory one (3), so that each report shows.
    for (auto [pauseMs, stage] : {std::pair{1500, 5}, std::pair{300, 6}}) {
        SCOPED_TRACE(pauseMs);
        WaitPastReadBackWindow();  // a plug within the quiet second after a read-back reads nothing
        std::string error;
        ASSERT_TRUE(usb_->Unplug(error)) << error;
        EXPECT_TRUE(WaitFor([&] { return Status().contains("device: absent"); }, 10000)) << Status().toStdString();
        Pump(pauseMs);
        const std::size_t before = usb_->Requests().size();
        ASSERT_TRUE(usb_->Plug(error)) << error;
        EXPECT_TRUE(WaitFor([&] { return Status().contains("device: present"); }, 15000)) << Status().toStdString();
        EXPECT_TRUE(WaitFor([&] { return usb_->Requests().size() >= before + 2; }, 10000)) << "no read-back";
        // Until the host configured the interface again, its endpoint takes nothing.
        const std::vector<uint8_t> report = {0x02, 0x00, static_cast<uint8_t>(stage + 1), 0x00};
        ASSERT_TRUE(WaitFor([&] { return usb_->SendInput(StageNode(description_), report, 500); }, 5000))
            << "the host did not take the stage report";
        EXPECT_TRUE(WaitFor([&] { return Stage() == stage; }, 5000)) << "stage " << Stage();
        sinceStart_.start();
    }
}

// With a udev daemon the rule is applied as the USB mouse's nodes come, not only in a dry run,
// and the agent hears the replug from udev.
TEST_F(UsbMouse, WithUdevdTheRuleTagsTheNodesAsTheyComeAndTheAgentFollowsAReplug)
{
    UseBuiltUdevRule();
    StartUdevd();
    ASSERT_FALSE(HasFatalFailure());
    StartUsbMouse(PerCollection());
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    const auto tagged = [](const std::string& hidraw) {
        QProcess info;
        info.start("udevadm", {"info", "--query=property", QString::fromStdString("/dev/" + hidraw)});
        info.waitForFinished(10000);
        return QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("TAGS=.*:uaccess:"));
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first plug" : "replug");
        const std::map<int, std::string> nodes = NodesByInterface();
        EXPECT_EQ(nodes.size(), description_.nodes.size());
        for (const auto& [number, hidraw] : nodes)
            EXPECT_TRUE(WaitFor([&] { return tagged(hidraw); }, 5000)) << hidraw << " (interface " << number << ")";
        if (round == 1) break;
        WaitPastReadBackWindow();
        std::string error;
        ASSERT_TRUE(usb_->Unplug(error)) << error;
        EXPECT_TRUE(WaitFor([&] { return Status().contains("device: absent"); }, 10000)) << Status().toStdString();
        const std::size_t before = usb_->Requests().size();
        ASSERT_TRUE(usb_->Plug(error)) << error;
        EXPECT_TRUE(WaitFor([&] { return Status().contains("device: present"); }, 15000)) << Status().toStdString();
        EXPECT_TRUE(WaitFor([&] { return usb_->Requests().size() >= before + 2; }, 10000)) << "no read-back";
        ASSERT_TRUE(WaitFor([&] { return HidrawNodes() == static_cast<int>(description_.nodes.size()); }, 10000));
    }
}

// quilletctl record of the mouse as a USB device (the path a user's mouse takes) gives each
// interface's descriptor, ids, answers and input; the recording, presented again as a USB
// device, is read back and applied to as the original was.
TEST_F(UsbMouse, ARecordingOfTheUsbMouseStartsItAgain)
{
    StartUsbMouse(WithBootInterfaces(PerCollection(), false));
    ASSERT_FALSE(HasFatalFailure());
    const QString file = home_ + "/usb-mouse.hidrec";
    QProcess record;
    record.setProcessEnvironment(env_);
    record.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR "/quilletctl"), {"record", file, "--seconds", "2"});
    ASSERT_TRUE(record.waitForStarted(5000));
    // usbhid drops what the device sends while a node is being opened (a report waiting from
    // before, too), so the report goes once the recorder has the stage node open.
    const std::string stageNode = "/dev/" + NodesByInterface().at(static_cast<int>(StageNode(description_)));
    const auto recorderHasIt = [&] {
        std::error_code ec;
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(record.processId()) + "/fd", ec))
            if (fs::read_symlink(fd.path(), ec) == stageNode) return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(recorderHasIt, 5000)) << "the recorder did not open " << stageNode;
    EXPECT_TRUE(usb_->SendInput(StageNode(description_), {0x02, 0x00, 0x05, 0x00}, 1000))
        << "the host did not take the stage report";
    ASSERT_TRUE(WaitFor([&] { return record.state() == QProcess::NotRunning; }, 15000));
    ASSERT_EQ(record.exitCode(), 0) << record.readAllStandardError().toStdString();
    for (const std::string& r : usb_->Requests()) EXPECT_EQ(r.rfind("set ", 0), std::string::npos) << r;

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    std::string error;
    const std::string text = in.readAll().toStdString();
    const quillet::sim::MouseDescription recorded = quillet::sim::ParseMouseDescription(text, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(recorded.nodes.size(), description_.nodes.size());
    // Recorded in the order of the hidraw numbers, which follow the interfaces here.
    for (std::size_t i = 0; i < recorded.nodes.size(); ++i) {
        SCOPED_TRACE("interface " + std::to_string(i));
        const auto& a = recorded.nodes[i];
        const auto& b = description_.nodes[i];
        EXPECT_EQ(a.reportDescriptor, b.reportDescriptor);
        EXPECT_EQ(a.phys, "usb-dummy_hcd.0-1/input" + std::to_string(i));
        EXPECT_EQ(a.vendorId, b.vendorId);
        EXPECT_EQ(a.productId, b.productId);
        EXPECT_EQ(a.featureAnswers, b.featureAnswers);
        const bool stage = i == StageNode(description_);
        ASSERT_EQ(a.events.size(), stage ? 1u : 0u);
        if (stage) EXPECT_EQ(a.events[0].bytes, (std::vector<uint8_t>{0x02, 0x00, 0x05, 0x00}));
    }

    usb_->Stop();
    ASSERT_TRUE(WaitFor([&] { return HidrawNodes() == 0; }, 5000));
    StartUsbMouse(recorded);
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Status().contains("device: present")) << Status().toStdString();
    WaitPastReadBackWindow();
    EXPECT_EQ(Ctl({"apply"}), 0);
    EXPECT_EQ(QString::fromStdString(HexOf(usb_->LastSet(3))), ReportLine("settings"));
    EXPECT_EQ(QString::fromStdString(HexOf(usb_->LastSet(4))), ReportLine("buttons"));
}
