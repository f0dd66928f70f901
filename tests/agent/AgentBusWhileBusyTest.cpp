// While a command waits on the mouse (the simulated one holds its answers), the agent's bus is
// answered: each check below is made while the apply is still held, so none needs a clock.
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"
#include "support/AgentFixture.h"
#include "support/TestPanel.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

namespace {

QDBusMessage Call(const QString& path, const QString& interface, const QString& method, const QVariantList& args,
                  const QString& service = quillet::ipc::BusNameForTitle(QString::fromLatin1(quillet::ipc::kAgentTitle)))
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(args);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

QDBusMessage Sim(const QString& method, const QVariantList& args = {})
{
    return Call(QStringLiteral("/org/norvale/Quillet/SimulatedMouse"), QStringLiteral("org.norvale.Quillet.SimulatedMouse"),
                method, args);
}

}  // namespace

TEST_F(AgentFixture, TheBusIsAnsweredWhileAnApplyWaitsOnTheMouse)
{
    quillet::test::TestPanel panel(QDBusConnection::sessionBus());
    ASSERT_TRUE(panel.registered());
    env_.insert("XDG_CURRENT_DESKTOP", "GNOME");  // the front window told by a shell extension's calls
    StartAgent();
    ASSERT_TRUE(WaitFor([&] { return !panel.items().isEmpty() && panel.OnBus(panel.items().last()); }, 10000));
    const QString item = panel.items().last();

    ASSERT_EQ(Sim("Hold", {true}).type(), QDBusMessage::ReplyMessage);
    auto startApply = [&](QProcess& apply) {
        apply.setProcessEnvironment(env_);
        apply.start(QStringLiteral(QUILLET_PROGRAM_BUILD_DIR "/quilletctl"), {"apply"});
        return apply.waitForStarted(5000);
    };
    QProcess first;
    ASSERT_TRUE(startApply(first));
    ASSERT_TRUE(WaitFor([&] { return Sim("HeldRequests").arguments().value(0).toInt() == 1; }, 10000));

    QString status;
    EXPECT_EQ(Ctl({"status"}, &status), 0);
    EXPECT_TRUE(status.contains("agent: running")) << status.toStdString();
    EXPECT_EQ(panel.OpenMenu(item).size(), 2);
    EXPECT_EQ(panel.ItemProperty(item, QStringLiteral("Category")).toString().toStdString(), "Hardware");
    const QString window = quillet::ipc::ObjectPathForTitle(QString::fromLatin1(quillet::ipc::kAgentTitle));
    EXPECT_EQ(Call(window, QString::fromLatin1(quillet::ipc::kWindowInterface), QStringLiteral("Post"),
                   {0u, Q_UINT64_C(0), Q_INT64_C(0)})
                  .type(),
              QDBusMessage::ReplyMessage);
    // Only the shell may say which window is in front: a refusal, but an answer.
    const QDBusMessage focused =
        Call(QStringLiteral("/org/norvale/Quillet/FrontWindow"), QStringLiteral("org.norvale.Quillet.FrontWindow"),
             QStringLiteral("Focused"), {QStringLiteral("Notes"), QStringLiteral("notes"), 1u},
             QStringLiteral("org.norvale.Quillet.FrontWindow"));
    EXPECT_EQ(focused.errorName().toStdString(), "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(first.state(), QProcess::Running) << "the apply was let go before the checks";
    // A second apply meanwhile waits for its turn, then ends with its own outcome.
    QProcess second;
    ASSERT_TRUE(startApply(second));

    ASSERT_EQ(Sim("Hold", {false}).type(), QDBusMessage::ReplyMessage);
    for (QProcess* apply : {&first, &second}) {
        ASSERT_TRUE(WaitFor([&] { return apply->state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(apply->exitCode(), 0) << apply->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Ctl({"status", "--json"}, &status), 0);
    EXPECT_TRUE(status.contains("\"lastApply\": \"ok\"")) << status.toStdString();
    EXPECT_EQ(StopAgent(), 0);
}
