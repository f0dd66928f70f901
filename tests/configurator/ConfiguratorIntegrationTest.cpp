// The real Gaming and the real agent with the simulated mouse, on a private session bus.
// The window is driven by the commands its buttons send, posted to it over the bus.
#include "GamingFixture.h"

#include "configurator/ControlIds.h"
#include "configurator/MainWindowLayout.h"
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileStore.h"

#include <QProcess>

#include <csignal>
#include <filesystem>
#include <sys/types.h>

using namespace quillet;
using quillet::configurator::MainWindowLayout;
namespace ids = quillet::configurator::ids;

namespace {

const QString kWindow = QStringLiteral("Norvale Quillet");

class ConfiguratorIntegration : public GamingFixture {
protected:
    // What a click on a control of the window sends.
    void Press(int controlId) { ASSERT_TRUE(ipc::PostToWindow(kWindow, ipc::WmCommand, quint64(controlId), 0)); }
    bool GamingEnded(int timeoutMs)
    {
        return WaitFor([&] { return gaming_->state() == QProcess::NotRunning; }, timeoutMs);
    }
};

}  // namespace

TEST_F(ConfiguratorIntegration, ApplyFromTheWindowReachesTheMouseAndTheAgentsEndClosesIt)
{
    StoreImage image;
    image.profiles[2].dpiCurrent = 5;
    image.profiles[2].pollRate = 1;
    image.profiles[2].lightType = 2;
    image.profiles[2].buttons[2].function = 0xC3;
    ASSERT_TRUE(SaveStore(settingsPath(), image));
    StartAgent();
    StartGaming();

    QProcess second;
    second.setProcessEnvironment(env_);
    second.start(kGaming, {});
    ASSERT_TRUE(second.waitForFinished(5000)) << "a second configurator ends at once";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(gaming_->state(), QProcess::Running);

    const QString before = SimLine("settings");
    Press(ids::kProfilePicture + 2);
    Press(ids::kFrame + MainWindowLayout::Apply);
    ASSERT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Active") == 2; }, 10000));
    const QString settings = ReportLine("settings");
    const QString buttons = ReportLine("buttons");
    ASSERT_NE(settings, before);
    EXPECT_TRUE(WaitFor([&] { return SimLine("settings") == settings && SimLine("buttons") == buttons; }, 10000))
        << "the mouse holds the reports of the applied profile";
    EXPECT_EQ(SettingsInt("Setting", "Current"), 2);

    StopAgent();
    EXPECT_TRUE(GamingEnded(10000)) << "the agent's end closes the configurator";
    EXPECT_EQ(gaming_->exitCode(), 0);
}

TEST_F(ConfiguratorIntegration, ApplyThatCannotWriteTheSettingsTellsTheUserAndLeavesTheMouseAlone)
{
    StoreImage image;
    image.profiles[2].pollRate = 1;
    image.profiles[2].lightType = 2;
    ASSERT_TRUE(SaveStore(settingsPath(), image));
    StartAgent();
    StartGaming();
    const QString before = SimLine("settings");
    // The file's active profile now differs from the mouse: an agent asked to apply would
    // send it.
    ASSERT_TRUE(LoadStore(settingsPath(), image));
    image.profiles[0].pollRate = image.profiles[0].pollRate == 3 ? 2 : 3;
    ASSERT_TRUE(SaveStore(settingsPath(), image));
    ASSERT_NE(ReportLine("settings"), before);
    std::filesystem::permissions(settingsPath(), std::filesystem::perms::owner_read);

    Press(ids::kProfilePicture + 2);
    Press(ids::kFrame + MainWindowLayout::Apply);
    const QString warning = QStringLiteral("Norvale Quillet_Warning");
    ASSERT_TRUE(WaitFor([&] { return ipc::WindowExists(warning); }, 10000)) << "the user is told";
    Pump(2000);
    EXPECT_EQ(SimLine("settings"), before) << "the agent was not asked to apply";
    EXPECT_EQ(gaming_->state(), QProcess::Running);

    ipc::PostToWindow(warning, ipc::WmClose, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !ipc::WindowExists(warning); }, 5000));
    Pump(2000);
    EXPECT_EQ(SimLine("settings"), before) << "nor once the warning is closed";
    std::filesystem::permissions(settingsPath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Press(ids::kFrame + MainWindowLayout::Apply);
    ASSERT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Active") == 2; }, 10000)) << "the edits were kept";
    const QString applied = ReportLine("settings");
    EXPECT_TRUE(WaitFor([&] { return SimLine("settings") == applied; }, 10000));
}

TEST_F(ConfiguratorIntegration, StartsTheAgentWhenItIsMissing)
{
    StartGaming();
    EXPECT_TRUE(WaitFor([&] { return Ctl({"status"}) == 0; }, 15000)) << "Gaming started hid beside it";
    // Ending that agent ends the configurator too.
    ASSERT_TRUE(ipc::PostToWindow(QString::fromLatin1(ipc::kAgentTitle), ipc::WmClose, 0, 0));
    EXPECT_TRUE(GamingEnded(10000));
}

// The README's promise: with the window open, quilletctl imports a macro and changes another
// profile; the window's Apply then keeps both, and its own change too.
TEST_F(ConfiguratorIntegration, AnApplyKeepsWhatQuilletctlChangedWhileTheWindowWasOpen)
{
    StoreImage image;
    image.profiles[3].dpiValue[0] = 2;
    ASSERT_TRUE(SaveStore(settingsPath(), image));
    StartAgent();
    StartGaming();

    const QString macro = QString::fromLatin1(QUILLET_TEST_FIXTURES "/macro/click.mac");
    ASSERT_EQ(Ctl({"macros", "import", macro}), 0);
    ASSERT_EQ(Ctl({"set", "3", "DPI_Value0", "7"}), 0);
    Press(ids::kProfilePicture + 1);  // the window's own change: another current profile
    Press(ids::kFrame + MainWindowLayout::Apply);
    ASSERT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Active") == 1; }, 10000));

    EXPECT_EQ(SettingsInt("Profile3Setting", "DPI_Value0"), 7);
    QString list;
    ASSERT_EQ(Ctl({"macros", "list"}, &list), 0);
    EXPECT_TRUE(list.startsWith(QStringLiteral("0: "))) << list.toStdString();

    // A second Apply, after the window took the files in, keeps them as well.
    Pump(500);
    ASSERT_EQ(Ctl({"set", "3", "DPI_Value1", "4"}), 0);
    Pump(500);
    Press(ids::kProfilePicture + 2);
    Press(ids::kFrame + MainWindowLayout::Apply);
    ASSERT_TRUE(WaitFor([&] { return SettingsInt("Setting", "Active") == 2; }, 10000));
    EXPECT_EQ(SettingsInt("Profile3Setting", "DPI_Value0"), 7);
    EXPECT_EQ(SettingsInt("Profile3Setting", "DPI_Value1"), 4);
    ASSERT_EQ(Ctl({"macros", "list"}, &list), 0);
    EXPECT_TRUE(list.startsWith(QStringLiteral("0: "))) << list.toStdString();
}

// A hung agent does not freeze the window: Apply waits a few seconds, then says so. An agent
// that is gone is started again by Apply.
TEST_F(ConfiguratorIntegration, ApplyToAHungOrGoneAgent)
{
    const QString warning = QStringLiteral("Norvale Quillet_Warning");
    StartAgent();
    StartGaming();
    ASSERT_EQ(::kill(pid_t(agent_->processId()), SIGSTOP), 0);
    Press(ids::kFrame + MainWindowLayout::Apply);
    // The bound only catches a window that waits for ever.
    EXPECT_TRUE(WaitFor([&] { return ipc::WindowExists(warning); }, 60000)) << "the user is told";
    ::kill(pid_t(agent_->processId()), SIGCONT);
    ASSERT_TRUE(ipc::PostToWindow(warning, ipc::WmClose, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return !ipc::WindowExists(warning); }));

    agent_->kill();
    agent_->waitForFinished(5000);
    ASSERT_TRUE(WaitFor([&] { return Ctl({"status"}) != 0; }));
    Press(ids::kProfilePicture + 4);
    Press(ids::kFrame + MainWindowLayout::Apply);
    EXPECT_TRUE(WaitFor([&] { return Ctl({"status"}) == 0 && SettingsInt("Setting", "Active") == 4; }, 15000))
        << "Apply started the agent again";
    Pump(500);
    EXPECT_FALSE(ipc::WindowExists(warning));
    // The agent Gaming started is ended by the fixture, which waits until it is gone.
}
