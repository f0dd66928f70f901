#pragma once
// The real agent and quilletctl (hidraw, no simulated mouse) against the test mouse that the
// guest's kernel presents through uhid or as a USB device. Runs inside the test guest as root.

#include <QProcess>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "TestMouse.h"
#include "UsbGadget.h"
#include "device/sim/MouseDescription.h"
#include "support/AgentFixture.h"

namespace quillet::vmtest {

// Layouts of the standard mouse's collections.
sim::MouseDescription PerCollection();
sim::MouseDescription OneNode();
// A boot-protocol mouse (3-byte reports, no report ID) and a boot keyboard with the same ids,
// added before or after the mouse's own nodes.
sim::MouseDescription WithBootInterfaces(sim::MouseDescription mouse, bool first);
sim::MouseDescription WithIds(sim::MouseDescription mouse, uint16_t vendor, uint16_t product);
// The index of the node whose report 2 is the stage report.
std::size_t StageNode(const sim::MouseDescription& mouse);
bool HasBootMouse(const sim::MouseDescription& mouse);
std::size_t BootMouseNode(const sim::MouseDescription& mouse);

using testmouse::HexOf;

// Every layout the cases run in: the mouse's own two, each also with the boot interfaces before
// and after it.
struct Layout {
    const char* name;
    sim::MouseDescription (*make)();
};
inline const Layout kLayouts[] = {
    {"one node per collection", [] { return PerCollection(); }},
    {"one node with every collection", [] { return OneNode(); }},
    {"boot interfaces before one node per collection", [] { return WithBootInterfaces(PerCollection(), true); }},
    {"boot interfaces after one node per collection", [] { return WithBootInterfaces(PerCollection(), false); }},
    {"boot interfaces before one node", [] { return WithBootInterfaces(OneNode(), true); }},
    {"boot interfaces after one node", [] { return WithBootInterfaces(OneNode(), false); }},
};

class KernelFixture : public AgentFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presents the mouse and waits until its hidraw nodes are there.
    void StartMouse(const sim::MouseDescription& description);
    // The same as a USB device on the guest's dummy host, one interface per node.
    void StartUsbMouse(const sim::MouseDescription& description);
    int HidrawNodes() const;
    // systemd-udevd in the guest, until the case ends.
    void StartUdevd();
    // The project's built udev rule as the guest's only rule in /etc/udev/rules.d, until the case ends.
    void UseBuiltUdevRule();
    // "dpi stage: N" of quilletctl status, or -1.
    int Stage();
    QString Status();

    std::unique_ptr<testmouse::TestMouse> mouse_;
    std::unique_ptr<testmouse::UsbGadget> usb_;
    sim::MouseDescription description_;
    std::unique_ptr<QProcess> udevd_;
    bool rulesMounted_ = false;
};

}  // namespace quillet::vmtest
