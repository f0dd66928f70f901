#include "KernelFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "device/StandardMouse.h"
#include "support/WaitFor.h"

namespace quillet::vmtest {

namespace {

const std::vector<uint8_t> kBootMouse = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03,
    0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x01,
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06,
    0xC0, 0xC0};
const std::vector<uint8_t> kBootKeyboard = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,
    0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01, 0x95, 0x06, 0x75, 0x08,
    0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0};

bool HasInputReport2(const sim::NodeDescription& node)
{
    const auto& d = node.reportDescriptor;
    for (std::size_t i = 0; i + 1 < d.size(); ++i)
        if (d[i] == 0x85 && d[i + 1] == 0x02) return true;
    return false;
}

}  // namespace

sim::MouseDescription PerCollection() { return device::StandardMouseDescription(); }

sim::MouseDescription OneNode()
{
    const sim::MouseDescription each = device::StandardMouseDescription();
    sim::MouseDescription out;
    out.nodes.push_back(each.nodes.front());
    sim::NodeDescription& node = out.nodes.back();
    node.reportDescriptor.clear();
    for (const sim::NodeDescription& n : each.nodes) {
        node.reportDescriptor.insert(node.reportDescriptor.end(), n.reportDescriptor.begin(), n.reportDescriptor.end());
        for (const auto& answer : n.featureAnswers) node.SetFeatureAnswer(answer);
    }
    return out;
}

sim::MouseDescription WithBootInterfaces(sim::MouseDescription mouse, bool first)
{
    sim::NodeDescription bootMouse = mouse.nodes.front();
    bootMouse.reportDescriptor = kBootMouse;
    bootMouse.featureAnswers.clear();
    bootMouse.phys = "usb-0000:00:14.0-1/input8";
    sim::NodeDescription keyboard = bootMouse;
    keyboard.reportDescriptor = kBootKeyboard;
    keyboard.phys = "usb-0000:00:14.0-1/input9";
    const auto at = first ? mouse.nodes.begin() : mouse.nodes.end();
    mouse.nodes.insert(at, {bootMouse, keyboard});
    return mouse;
}

sim::MouseDescription WithIds(sim::MouseDescription mouse, uint16_t vendor, uint16_t product)
{
    for (auto& node : mouse.nodes) {
        node.vendorId = vendor;
        node.productId = product;
    }
    return mouse;
}

std::size_t StageNode(const sim::MouseDescription& mouse)
{
    for (std::size_t i = 0; i < mouse.nodes.size(); ++i)
        if (HasInputReport2(mouse.nodes[i])) return i;
    return 0;
}

bool HasBootMouse(const sim::MouseDescription& mouse)
{
    return std::any_of(mouse.nodes.begin(), mouse.nodes.end(),
                       [](const sim::NodeDescription& n) { return n.reportDescriptor == kBootMouse; });
}

std::size_t BootMouseNode(const sim::MouseDescription& mouse)
{
    for (std::size_t i = 0; i < mouse.nodes.size(); ++i)
        if (mouse.nodes[i].reportDescriptor == kBootMouse) return i;
    return 0;
}

void KernelFixture::SetUp()
{
    AgentFixture::SetUp();
    env_.remove("QUILLET_DEVICE");
    env_.remove("QUILLET_DEVICE_STATE");
    env_.remove("QUILLET_HIDRAW_ROOT");
}

void KernelFixture::TearDown()
{
    AgentFixture::TearDown();
    if (mouse_) mouse_->Stop();
    mouse_.reset();
    if (usb_) usb_->Stop();
    usb_.reset();
    // The next case starts with no node of ours left.
    quillet::test::WaitFor([&] { return HidrawNodes() == 0; }, 5000);
    if (udevd_) {
        udevd_->terminate();
        udevd_->waitForFinished(5000);
        udevd_.reset();
        // Its control socket stays behind, and a later agent would wait for udev events in vain.
        std::filesystem::remove("/run/udev/control");
    }
    if (rulesMounted_) QProcess::execute("umount", {"/etc/udev/rules.d"});
    rulesMounted_ = false;
}

void KernelFixture::StartUdevd()
{
    udevd_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SYSTEMD_IGNORE_CHROOT", "1");  // the guest runs the host's system in a chroot
    udevd_->setProcessEnvironment(env);
    udevd_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    udevd_->start("/lib/systemd/systemd-udevd", {});
    ASSERT_TRUE(udevd_->waitForStarted(5000));
    ASSERT_TRUE(quillet::test::WaitFor([] { return QFile::exists("/run/udev/control"); }, 10000))
        << "udevd did not come up";
}

void KernelFixture::UseBuiltUdevRule()
{
    ASSERT_EQ(QProcess::execute("mount", {"-t", "tmpfs", "tmpfs", "/etc/udev/rules.d"}), 0);
    rulesMounted_ = true;
    ASSERT_TRUE(QFile::copy(QUILLET_BINARY_DIR "/packaging/70-norvale-quillet.rules",
                            "/etc/udev/rules.d/70-norvale-quillet.rules"));
}

int KernelFixture::HidrawNodes() const
{
    int n = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/sys/class/hidraw", ec), end; !ec && it != end; it.increment(ec))
        ++n;
    return n;
}

void KernelFixture::StartMouse(const sim::MouseDescription& description)
{
    description_ = description;
    mouse_ = std::make_unique<testmouse::TestMouse>(description);
    std::string error;
    ASSERT_TRUE(mouse_->Start(error)) << error;
    const int expected = static_cast<int>(description.nodes.size());
    ASSERT_TRUE(quillet::test::WaitFor([&] { return HidrawNodes() == expected; }, 10000))
        << HidrawNodes() << " hidraw nodes, expected " << expected;
}

void KernelFixture::StartUsbMouse(const sim::MouseDescription& description)
{
    description_ = description;
    const std::string folder = home_.toStdString() + "/usb";
    std::filesystem::create_directories(folder);
    usb_ = std::make_unique<testmouse::UsbGadget>(description, folder);
    std::string error;
    ASSERT_TRUE(usb_->Start(error)) << error;
    const int expected = static_cast<int>(description.nodes.size());
    ASSERT_TRUE(quillet::test::WaitFor([&] { return HidrawNodes() == expected; }, 15000))
        << HidrawNodes() << " hidraw nodes, expected " << expected;
}

QString KernelFixture::Status()
{
    QString out, err;
    Ctl({"status"}, &out, &err);
    return out + err;
}

int KernelFixture::Stage()
{
    const QRegularExpressionMatch m = QRegularExpression("dpi stage: (-?\\d+)").match(Status());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace quillet::vmtest
