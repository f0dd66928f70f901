// The agent and quilletctl from the build tree against a mouse that the kernel presents
// (hidraw through uhid), in the layouts a real system can show.
#include "KernelFixture.h"

#include <QElapsedTimer>

#include <sys/stat.h>

using namespace quillet::vmtest;

namespace {

struct Layout {
    const char* name;
    quillet::sim::MouseDescription (*make)();
};

const Layout kLayouts[] = {
    {"one node per collection", [] { return PerCollection(); }},
    {"one node with every collection", [] { return OneNode(); }},
    {"boot interfaces before one node per collection", [] { return WithBootInterfaces(PerCollection(), true); }},
    {"boot interfaces after one node per collection", [] { return WithBootInterfaces(PerCollection(), false); }},
    {"boot interfaces before one node", [] { return WithBootInterfaces(OneNode(), true); }},
    {"boot interfaces after one node", [] { return WithBootInterfaces(OneNode(), false); }},
};

class KernelMouse : public KernelFixture {};

}  // namespace

// In every layout: the start-up read-back, an apply whose reports are the stored profile's to
// the byte, a reset, and the DPI button.
TEST_F(KernelMouse, EveryLayoutReadsBackAppliesResetsAndFollowsTheDpiButton)
{
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        StartMouse(layout.make());
        StartAgent();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Status().contains("device: present")) << Status().toStdString();
        const auto requests = mouse_->Requests();
        EXPECT_TRUE(std::count_if(requests.begin(), requests.end(),
                                  [](const std::string& r) { return r.rfind("get ", 0) == 0; }) >= 2)
            << "no read-back at start";

        WaitPastReadBackWindow();
        QString out, err;
        EXPECT_EQ(Ctl({"apply"}, &out, &err), 0) << err.toStdString();
        EXPECT_EQ(QString::fromStdString(HexOf(mouse_->LastSet(3))), ReportLine("settings"));
        EXPECT_EQ(QString::fromStdString(HexOf(mouse_->LastSet(4))), ReportLine("buttons"));
        EXPECT_EQ(Ctl({"reset"}, &out, &err), 0) << err.toStdString();
        EXPECT_EQ(HexOf(mouse_->LastSet(6)), "065a000000000000");

        mouse_->SendInput(StageNode(description_), {0x02, 0x00, 0x03, 0x00});
        EXPECT_TRUE(WaitFor([&] { return Stage() == 2; }, 5000)) << "stage " << Stage();
        StopAgent();
        TearDown();
        SetUp();
    }
}

// Only a stage report changes the stage: 02 00 s 00 with s in 1..7 on the stage node. A boot
// mouse's motion (02 00 fd: right button, no x, 3 up) is no stage report, on whichever node it comes.
TEST_F(KernelMouse, OnlyStageReportsOfTheStageNodeChangeTheStage)
{
    for (bool bootFirst : {false, true}) {
        SCOPED_TRACE(bootFirst ? "boot interfaces first" : "boot interfaces last");
        StartMouse(WithBootInterfaces(PerCollection(), bootFirst));
        StartAgent();
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t stageNode = StageNode(description_);
        mouse_->SendInput(stageNode, {0x02, 0x00, 0x04, 0x00});
        ASSERT_TRUE(WaitFor([&] { return Stage() == 3; }, 5000)) << "stage " << Stage();

        const std::vector<std::pair<std::size_t, std::vector<uint8_t>>> ignored = {
            {BootMouseNode(description_), {0x02, 0x00, 0xfd}},
            {stageNode, {0x02, 0x00, 0x00, 0x00}},
            {stageNode, {0x02, 0x01, 0x03, 0x00}},
            {stageNode, {0x02, 0x00, 0x03, 0x01}},
            {stageNode, {0x02, 0x00, 0x08, 0x00}},
            {stageNode, {0x02, 0x00, 0xfd, 0x00}},
        };
        for (const auto& [node, report] : ignored) mouse_->SendInput(node, report);
        // A valid report behind them: once it shows, the ones before were handled.
        mouse_->SendInput(stageNode, {0x02, 0x00, 0x07, 0x00});
        EXPECT_TRUE(WaitFor([&] { return Stage() == 6; }, 5000)) << "stage " << Stage();
        EXPECT_EQ(SettingsInt("Profile0Setting", "DPI_Cur"), 6);
        StopAgent();
        TearDown();
        SetUp();
    }
}
