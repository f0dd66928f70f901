#include "support/AgentFixture.h"

#include "support/WaitFor.h"

#include "device/DeviceCommands.h"
#include "platform/deviceio/devnotify/DeviceMonitor.h"
#include "platform/os/ini/IniFile.h"
#include "platform/window/ipc/WindowMessages.h"
#include "profile/ProfileStore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace {

QCoreApplication& App()
{
    // A test that shows windows brings its own application object.
    if (QCoreApplication* running = QCoreApplication::instance())
        return *running;
    static int argc = 1;
    static char name[] = "agent_integration_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

const QString kProgramDir = QStringLiteral(QUILLET_PROGRAM_BUILD_DIR);

}  // namespace

std::ostream& operator<<(std::ostream& out, const Message& m)
{
    return out << "{0x" << std::hex << m.msg << ", 0x" << m.w << ", " << std::dec << m.l << "}";
}

QString Hex(const std::vector<uint8_t>& bytes)
{
    QStringList parts;
    for (uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QChar('0')).toUpper();
    return parts.join(' ');
}

void AgentFixture::SetUp()
{
    App();
    home_ = QString::fromStdString(folder_.path());
    ::chmod(home_.toLocal8Bit().constData(), 0700);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("HOME", home_);
    env_.insert("XDG_CONFIG_HOME", home_ + "/config");
    env_.insert("XDG_RUNTIME_DIR", home_);
    env_.insert("XDG_STATE_HOME", home_ + "/state");
    env_.insert("QUILLET_DEVICE", "simulated");
    env_.insert("QUILLET_DEVICE_STATE", home_ + "/mouse-state");
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.remove("XDG_CURRENT_DESKTOP");
    env_.remove("DISPLAY");
    env_.remove("WAYLAND_DISPLAY");
    QDir().mkpath(home_ + "/config/Norvale/Quillet");
}

void AgentFixture::TearDown()
{
    if (agent_ && agent_->state() != QProcess::NotRunning) {
        agent_->kill();
        agent_->waitForFinished(5000);
    }
    // An agent some other program started (the configurator starts one when it finds none)
    // would outlive the test and answer the next one on this bus: ask it to end and wait.
    const QString agentWindow = QString::fromLatin1(quillet::ipc::kAgentTitle);
    if (quillet::ipc::WindowExists(agentWindow)) {
        quillet::ipc::PostToWindow(agentWindow, quillet::ipc::WmClose, 0, 0);
        EXPECT_TRUE(quillet::test::WaitFor([&] { return !quillet::ipc::WindowExists(agentWindow); }, 30000))
            << "an agent the test did not start is still running";
    }
    configuratorWindow_.reset();
    osdWindow_.reset();
}

std::string AgentFixture::settingsPath() const
{
    return (home_ + "/config/Norvale/Quillet/Quillet").toStdString();
}

quillet::StoreImage AgentFixture::WriteSettings(int active, const std::function<void(quillet::ProfileSettings&)>& edit)
{
    quillet::StoreImage image;
    image.global.active = active;
    image.global.current = active;
    if (edit)
        edit(image.profiles[static_cast<std::size_t>(active)]);
    EXPECT_TRUE(quillet::SaveStore(settingsPath(), image));
    quillet::StoreImage loaded;
    quillet::LoadStore(settingsPath(), loaded);
    return loaded;
}

int AgentFixture::SettingsInt(const std::string& section, const std::string& key, int def) const
{
    return quillet::ini::GetProfileInt(settingsPath(), section, key, def);
}

void AgentFixture::StartAgent()
{
    agent_ = std::make_unique<QProcess>();
    agent_->setProcessEnvironment(env_);
    agent_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes takes its agent with it instead of leaving it on the bus (and on
    // ctest's output pipe, which then never ends).
    agent_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Started before anything can fail, so that no later wait is measured on a clock that
    // never ran.
    sinceStart_.start();
    agent_->start(kProgramDir + "/hid", {});
    ASSERT_TRUE(agent_->waitForStarted(5000));
    // The agent answers only once its window is created (read-back included); a loaded machine
    // running the virtual machine's guest by emulation may take a while.
    QString said;
    const bool up = WaitFor([&] { return Ctl({"status"}, nullptr, &said) == 0; }, 30000);
    ASSERT_TRUE(up) << "agent did not come up: "
                    << (agent_->state() == QProcess::NotRunning
                            ? (agent_->exitStatus() == QProcess::CrashExit
                                   ? std::string("it crashed")
                                   : "it ended with status " + std::to_string(agent_->exitCode()))
                            : std::string("it still runs"))
                    << "; quilletctl status said: " << said.toStdString();
    sinceStart_.start();  // the start-up read-back ended before this
}

void AgentFixture::WaitPastReadBackWindow()
{
    if (HasFatalFailure())
        return;
    const int quiet = static_cast<int>(quillet::device::DeviceCommands::kReadBackQuietMs) + 50;
    Pump(std::max<int>(0, quiet - static_cast<int>(sinceStart_.elapsed())));
}

int AgentFixture::StopAgent()
{
    ::kill(static_cast<pid_t>(agent_->processId()), SIGTERM);
    WaitFor([&] { return agent_->state() == QProcess::NotRunning; }, 5000);
    return agent_->exitCode();
}

int AgentFixture::Ctl(const QStringList& args, QString* out, QString* err)
{
    QProcess ctl;
    ctl.setProcessEnvironment(env_);
    ctl.start(kProgramDir + "/quilletctl", args);
    // Keep our windows served while it runs. Its end may be handled inside the event loop, so
    // the wait asks for the state rather than for waitForFinished's answer.
    if (!quillet::test::WaitFor([&] { return ctl.state() == QProcess::NotRunning; }, 30000)) {
        ctl.kill();
        ctl.waitForFinished(5000);
        ADD_FAILURE() << "quilletctl " << args.join(' ').toStdString() << " did not end";
        return -1;
    }
    if (out)
        *out = QString::fromUtf8(ctl.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(ctl.readAllStandardError());
    return ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1;
}

bool AgentFixture::WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    // After a fatal failure (the agent did not start) the test body goes on: it should end
    // soon, not wait out every bound.
    if (HasFatalFailure())
        return pred();
    return quillet::test::WaitFor(pred, timeoutMs);
}

void AgentFixture::Pump(int ms)
{
    if (!HasFatalFailure())
        quillet::test::Pump(ms);
}

void AgentFixture::RoundTrip()
{
    ASSERT_TRUE(quillet::ipc::SendToWindow(QString::fromLatin1(quillet::ipc::kAgentTitle), quillet::ipc::WmNull, 0, 0)
                    .has_value())
        << "the agent did not answer";
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void AgentFixture::SettleDeviceChanges()
{
    Pump(quillet::platform::DeviceMonitor::kSettleMs + 50);
    // The timer's change is posted behind whatever the loop held when it fired.
    RoundTrip();
    RoundTrip();
}

int AgentFixture::SimPendingRefusals()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        quillet::ipc::BusNameForTitle(QString::fromLatin1(quillet::ipc::kAgentTitle)),
        QStringLiteral("/org/norvale/Quillet/SimulatedMouse"), QStringLiteral("org.norvale.Quillet.SimulatedMouse"),
        QStringLiteral("PendingRefusals"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments()[0].toInt()
                                                                                      : -1;
}

void AgentFixture::OpenConfigurator()
{
    configuratorWindow_ = std::make_unique<quillet::ipc::TitledWindow>(
        "Norvale Quillet", [this](quint32 m, quint64 w, qint64 l) -> qint64 {
            configurator_.push_back({m, w, l});
            return 0;
        });
    ASSERT_TRUE(configuratorWindow_->onBus());
}

void AgentFixture::OpenOsd()
{
    osdWindow_ = std::make_unique<quillet::ipc::TitledWindow>("OSDMain", [this](quint32 m, quint64 w, qint64 l) -> qint64 {
        osd_.push_back({m, w, l});
        return 0;
    });
    ASSERT_TRUE(osdWindow_->onBus());
}

std::vector<Message> AgentFixture::MessagesOf(quint32 msg) const
{
    std::vector<Message> out;
    for (const Message& m : configurator_)
        if (m.msg == msg)
            out.push_back(m);
    return out;
}

QString AgentFixture::SimLine(const QString& which)
{
    QString out;
    EXPECT_EQ(Ctl({"sim", "state", which}, &out), 0);
    return out.trimmed();
}

QString AgentFixture::ReportLine(const QString& which)
{
    QString out;
    EXPECT_EQ(Ctl({"report", which}, &out), 0);
    return out.trimmed();
}

int AgentFixture::PendingRefusals()
{
    QString out;
    Ctl({"status"}, &out);
    const int at = out.indexOf("simulated mouse: ");
    if (at < 0)
        return -1;
    return out.mid(at).section(", ", 1, 1).section(' ', 0, 0).toInt();
}
