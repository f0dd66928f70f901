// The agent and quilletctl from the build tree against a mouse that the kernel presents
// (hidraw through uhid), in the layouts a real system can show.
#include "KernelFixture.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "support/TestPanel.h"
#include "support/WaitFor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <iostream>

#include <sys/stat.h>

#include "platform/os/ini/IniFile.h"

using namespace quillet::vmtest;

namespace {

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

// After a reset the mouse holds its factory stage: status and the settings file say so, not the
// stage of the profile last applied.
TEST_F(KernelMouse, AfterAResetStatusAndFileShowTheMousesStage)
{
    StartMouse(PerCollection());
    WriteSettings(0);
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    const int factory = Stage();
    const int other = factory == 5 ? 4 : 5;
    quillet::ini::WriteProfileInt(settingsPath(), "Profile0Setting", "DPI_Cur", other);
    WaitPastReadBackWindow();
    ASSERT_EQ(Ctl({"apply"}), 0);
    ASSERT_EQ(mouse_->LastSet(3).at(1), other);
    ASSERT_EQ(Stage(), other);

    ASSERT_EQ(Ctl({"reset"}), 0);
    EXPECT_EQ(Stage(), factory);
    EXPECT_EQ(SettingsInt("Profile0Setting", "DPI_Cur"), factory);
}

// 0x1B80 is accepted as the vendor with either product id of ours; an unknown product is not ours.
TEST_F(KernelMouse, AlternativeIdsAreMatchedOneByOne)
{
    const struct {
        uint16_t vendor, product;
        bool ours;
    } cases[] = {{0x1B80, 0x1101, true}, {0x3938, 0xB412, true}, {0x1B80, 0x9999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::asprintf("%04x:%04x", c.vendor, c.product).toStdString());
        StartMouse(WithIds(PerCollection(), c.vendor, c.product));
        StartAgent();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Status().contains("device: present"), c.ours) << Status().toStdString();
        EXPECT_EQ(mouse_->Requests().empty(), !c.ours);
        StopAgent();
        TearDown();
        SetUp();
    }
}

// A few quick refusals are retried; a mouse that keeps refusing is reported as refusing.
TEST_F(KernelMouse, RefusedReportsAreRetriedThenReported)
{
    StartMouse(PerCollection());
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    WaitPastReadBackWindow();
    mouse_->RefuseNext(3);
    QString out, err;
    EXPECT_EQ(Ctl({"apply"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(QString::fromStdString(HexOf(mouse_->LastSet(3))), ReportLine("settings"));
    mouse_->RefuseNext(5);
    EXPECT_NE(Ctl({"apply"}, &out, &err), 0);
    EXPECT_TRUE(err.contains("the mouse refused the profile")) << err.toStdString();
    mouse_->RefuseNext(1);
    EXPECT_NE(Ctl({"reset"}, &out, &err), 0);
    EXPECT_TRUE(err.contains("the mouse refused the reset")) << err.toStdString();
}

// Unplugged, the mouse is absent; plugged again (also quickly), it is read back and present.
TEST_F(KernelMouse, UnplugAndReplugWithoutUdevd)
{
    StartMouse(PerCollection());
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    for (int pauseMs : {1500, 300}) {
        SCOPED_TRACE(pauseMs);
        WaitPastReadBackWindow();  // a plug within the quiet second after a read-back reads nothing
        mouse_->Unplug();
        EXPECT_TRUE(WaitFor([&] { return Status().contains("device: absent"); }, 10000)) << Status().toStdString();
        Pump(pauseMs);
        const std::size_t before = mouse_->Requests().size();
        std::string error;
        ASSERT_TRUE(mouse_->Plug(error)) << error;
        EXPECT_TRUE(WaitFor([&] { return Status().contains("device: present"); }, 10000)) << Status().toStdString();
        EXPECT_TRUE(WaitFor([&] { return mouse_->Requests().size() >= before + 2; }, 10000)) << "no read-back";
        sinceStart_.start();
    }
}

// A mouse that never answers: the command says so within one request's time-out instead of
// five, and while it waits the agent answers its bus: status, the tray's panel, a Post. A
// second apply meanwhile waits for its own turn and ends with its own outcome.
TEST_F(KernelMouse, AMouseThatNeverAnswersIsReportedAndTheAgentKeepsAnswering)
{
    quillet::test::TestPanel panel(QDBusConnection::sessionBus());
    ASSERT_TRUE(panel.registered());
    StartMouse(PerCollection());
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitFor([&] { return !panel.items().isEmpty() && panel.OnBus(panel.items().last()); }, 10000));
    const QString item = panel.items().last();
    WaitPastReadBackWindow();
    mouse_->SetSilent(true);
    auto silentRequests = [&] {
        const auto requests = mouse_->Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const std::string& r) { return r.find("silent") != std::string::npos; });
    };
    auto startApply = [&](QProcess& apply) {
        apply.setProcessEnvironment(env_);
        apply.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR "/quilletctl"), {"apply"});
        return apply.waitForStarted(5000);
    };
    QElapsedTimer clock;  // printed, not judged
    clock.start();
    QProcess first;
    ASSERT_TRUE(startApply(first));
    ASSERT_TRUE(WaitFor([&] { return silentRequests() == 1; }, 10000));
    const qint64 asked = clock.elapsed();

    // The agent is waiting on the mouse now; each of these is answered before that ends.
    EXPECT_TRUE(Status().contains("agent: running")) << Status().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running) << "status waited for the apply";
    EXPECT_EQ(panel.OpenMenu(item).size(), 2);
    EXPECT_EQ(panel.ItemProperty(item, QStringLiteral("Category")).toString().toStdString(), "Hardware");
    EXPECT_EQ(first.state(), QProcess::Running) << "the tray's menu and item waited for the apply";
    QDBusMessage post = QDBusMessage::createMethodCall(
        quillet::ipc::BusNameForTitle(QString::fromLatin1(quillet::ipc::kAgentTitle)),
        quillet::ipc::ObjectPathForTitle(QString::fromLatin1(quillet::ipc::kAgentTitle)),
        QString::fromLatin1(quillet::ipc::kWindowInterface), QStringLiteral("Post"));
    post << 0u << Q_UINT64_C(0) << Q_INT64_C(0);
    EXPECT_EQ(QDBusConnection::sessionBus().call(post, QDBus::Block, 15000).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(first.state(), QProcess::Running) << "a Post waited for the apply";

    const qint64 answered = clock.elapsed();

    QProcess second;
    ASSERT_TRUE(startApply(second));
    ASSERT_TRUE(WaitFor([&] { return first.state() == QProcess::NotRunning; }, 30000));
    const qint64 firstEnded = clock.elapsed();
    EXPECT_EQ(second.state(), QProcess::Running) << "the second apply ended before the first";
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
    std::cout << "status, menu, item and Post answered in " << answered - asked << " ms; first apply ended after "
              << firstEnded << " ms, the second after " << clock.elapsed() << " ms\n";
    for (QProcess* apply : {&first, &second}) {
        EXPECT_NE(apply->exitCode(), 0);
        const QString err = QString::fromUtf8(apply->readAllStandardError());
        EXPECT_TRUE(err.contains("the mouse does not answer")) << err.toStdString();
    }
    EXPECT_EQ(silentRequests(), 2) << "one request per apply: a request that timed out is not repeated";
    mouse_->SetSilent(false);
}

// With nodes only root may open, an agent, status, apply and reset of another user say that
// the mouse is there but may not be opened, and what to do.
TEST_F(KernelMouse, AUserWhoMayNotOpenTheMouseIsToldSo)
{
    StartMouse(PerCollection());
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    const QString home = QStringLiteral("/tmp/nobody-home");
    QDir().mkpath(home + "/config/Norvale/Quillet");
    ASSERT_EQ(QProcess::execute("chown", {"-R", "65534:65534", home}), 0);
    const QString bin = QStringLiteral(QUILLET_PROGRAM_BUILD_DIR);
    const QString script =
        "export HOME=" + home + " XDG_CONFIG_HOME=" + home + "/config XDG_RUNTIME_DIR=" + home +
        " QT_QPA_PLATFORM=offscreen; " + bin + "/hid & agent=$!; i=0; until " + bin +
        "/quilletctl status >/dev/null 2>&1 || [ $i -gt 100 ]; do sleep 0.1; i=$((i+1)); done; " + bin +
        "/quilletctl status; " + bin + "/quilletctl apply; " + bin + "/quilletctl reset; kill $agent; wait";
    run.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "dbus-run-session", "--", "sh", "-c", script});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString out = QString::fromUtf8(run.readAll());
    EXPECT_EQ(out.count("may not open"), 4) << out.toStdString();
    EXPECT_FALSE(out.contains("refused")) << out.toStdString();
    EXPECT_FALSE(out.contains("no Norvale Quillet mouse found")) << out.toStdString();
    EXPECT_TRUE(out.contains("udev")) << out.toStdString();
}

// quilletctl record only reads, and what it writes starts the test mouse again: the agent
// finds it, reads it back and applies to it as to the original.
TEST_F(KernelMouse, ARecordingStartsTheTestMouseAgain)
{
    StartMouse(PerCollection());
    const QString file = home_ + "/mouse.hidrec";
    QProcess record;
    record.setProcessEnvironment(env_);
    record.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR "/quilletctl"), {"record", file, "--seconds", "2"});
    ASSERT_TRUE(record.waitForStarted(5000));
    Pump(700);
    mouse_->SendInput(StageNode(description_), {0x02, 0x00, 0x05, 0x00});
    ASSERT_TRUE(WaitFor([&] { return record.state() == QProcess::NotRunning; }, 15000));
    ASSERT_EQ(record.exitCode(), 0) << record.readAllStandardError().toStdString();
    for (const std::string& r : mouse_->Requests()) EXPECT_EQ(r.rfind("set ", 0), std::string::npos) << r;

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const std::string text = in.readAll().toStdString();
    EXPECT_NE(text.find("# kernel: Linux"), std::string::npos) << text.substr(0, 400);
    std::string error;
    const quillet::sim::MouseDescription recorded = quillet::sim::ParseMouseDescription(text, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(recorded.nodes.size(), description_.nodes.size());
    // In the order of the hidraw numbers, which the kernel gives as the nodes' drivers bind.
    const auto original = [&](const std::string& phys) -> const quillet::sim::NodeDescription& {
        for (const auto& node : description_.nodes)
            if (node.phys == phys) return node;
        return description_.nodes.front();
    };
    std::size_t stage = 0;
    for (std::size_t i = 0; i < recorded.nodes.size(); ++i) {
        SCOPED_TRACE(recorded.nodes[i].phys);
        const auto& a = recorded.nodes[i];
        const auto& b = original(a.phys);
        if (b.phys == description_.nodes[StageNode(description_)].phys) stage = i;
        EXPECT_EQ(a.reportDescriptor, b.reportDescriptor);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.phys, b.phys);
        EXPECT_EQ(a.bus, b.bus);
        EXPECT_EQ(a.vendorId, b.vendorId);
        EXPECT_EQ(a.productId, b.productId);
        EXPECT_EQ(a.featureAnswers, b.featureAnswers);
    }
    const auto& events = recorded.nodes[stage].events;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].bytes, (std::vector<uint8_t>{0x02, 0x00, 0x05, 0x00}));

    mouse_->Stop();
    ASSERT_TRUE(quillet::test::WaitFor([&] { return HidrawNodes() == 0; }, 5000));
    StartMouse(recorded);
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Status().contains("device: present")) << Status().toStdString();
    WaitPastReadBackWindow();
    EXPECT_EQ(Ctl({"apply"}), 0);
    EXPECT_EQ(QString::fromStdString(HexOf(mouse_->LastSet(3))), ReportLine("settings"));
}

// With a udev daemon the agent hears the plug from udev (after the rules ran) instead of the
// kernel and /dev; a quick replug is still one.
TEST_F(KernelMouse, UnplugAndReplugWithUdevd)
{
    StartUdevd();
    ASSERT_FALSE(HasFatalFailure());
    StartMouse(PerCollection());
    StartAgent();
    ASSERT_FALSE(HasFatalFailure());
    WaitPastReadBackWindow();
    mouse_->Unplug();
    EXPECT_TRUE(WaitFor([&] { return Status().contains("device: absent"); }, 10000)) << Status().toStdString();
    Pump(300);
    const std::size_t before = mouse_->Requests().size();
    std::string error;
    ASSERT_TRUE(mouse_->Plug(error)) << error;
    EXPECT_TRUE(WaitFor([&] { return Status().contains("device: present"); }, 10000)) << Status().toStdString();
    EXPECT_TRUE(WaitFor([&] { return mouse_->Requests().size() >= before + 2; }, 10000)) << "no read-back";
    StopAgent();
}
