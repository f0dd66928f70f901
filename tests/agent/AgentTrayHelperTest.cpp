// The agent on an X11 display where no status notifier host runs: it shows its icon through the
// `hid-tray` helper, which lives exactly as long as the icon is shown and no host is there.
#include "AgentFixture.h"
#include "support/TestPanel.h"
#include "support/VirtualDisplay.h"

#include "platform/window/ipc/WindowMessages.h"

#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

class TrayHelperFixture : public AgentFixture {
protected:
    void SetUp() override
    {
        AgentFixture::SetUp();
        if (QStringLiteral(QUILLET_XVFB).isEmpty())
            GTEST_SKIP() << "needs Xvfb (./scripts/install-deps installs it)";
        std::string error;
        ASSERT_TRUE(xvfb_.Start(QStringLiteral(QUILLET_XVFB), {"-screen", "0", "800x600x24"}, error)) << error;
        env_.insert("DISPLAY", xvfb_.display());
        env_.remove("QT_QPA_PLATFORM");
    }

    void TearDown() override
    {
        if (agent_ && agent_->state() != QProcess::NotRunning)
            StopAgent();
        xvfb_.Stop();
        AgentFixture::TearDown();
    }

    // The agent's child processes running `hid-tray`.
    int Helpers() const
    {
        const QString pid = QString::number(agent_->processId());
        QFile children("/proc/" + pid + "/task/" + pid + "/children");
        if (!children.open(QIODevice::ReadOnly))
            return 0;
        int count = 0;
        for (const QByteArray& child : children.readAll().split(' ')) {
            const QString exe = QFileInfo("/proc/" + QString::fromLatin1(child.trimmed()) + "/exe").symLinkTarget();
            if (!child.trimmed().isEmpty() && QFileInfo(exe).fileName() == "hid-tray")
                ++count;
        }
        return count;
    }

    quillet::test::VirtualDisplay xvfb_;
};

}  // namespace

TEST_F(TrayHelperFixture, TheHelperShowsTheIconUntilItIsHiddenOrAPanelComes)
{
    const QString agent = QStringLiteral("Norvale Quillet_Hid");
    StartAgent();
    ASSERT_TRUE(WaitFor([&] { return Helpers() == 1; }, 10000)) << "the icon is shown at start (flag 1)";
    Pump(1000);
    EXPECT_EQ(Helpers(), 1) << "the helper found the agent's item and stays";

    // Hidden by the menu's second item: the helper goes; shown again by an apply: it comes back.
    EXPECT_EQ(quillet::ipc::SendToWindow(agent, 0x111, 6002, 0), std::optional<qint64>(0));
    EXPECT_TRUE(WaitFor([&] { return Helpers() == 0; }, 10000));
    EXPECT_EQ(Ctl({"apply"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Helpers() == 1; }, 10000));

    // Panels come and go at any time, the icon follows: a panel that starts later shows the
    // item itself (the helper ends, no icon twice); when it goes, the helper comes back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto panel = std::make_unique<quillet::test::TestPanel>(QDBusConnection::sessionBus());
        ASSERT_TRUE(panel->registered());
        EXPECT_TRUE(WaitFor([&] { return panel->items().size() == 1; }, 10000));
        EXPECT_TRUE(WaitFor([&] { return Helpers() == 0; }, 10000));
        if (round == 1) {
            // The panel ends but its watcher stays (a watcher of its own on some desktops).
            panel->SetHost(false);
            EXPECT_TRUE(WaitFor([&] { return Helpers() == 1; }, 10000)) << "the host left, the watcher stayed";
            panel->SetHost(true);
            EXPECT_TRUE(WaitFor([&] { return Helpers() == 0; }, 10000)) << "the host is back";
        }
        panel.reset();
        EXPECT_TRUE(WaitFor([&] { return Helpers() == 1; }, 10000)) << "the panel quit";
    }
    EXPECT_EQ(StopAgent(), 0);
}
