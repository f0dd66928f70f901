#pragma once
// Runs the real agent with the simulated mouse in a private home, and plays the configurator
// ("Norvale Quillet") and the on-screen display ("OSDMain") to see what the agent posts.

#include "platform/window/ipc/TitledWindow.h"
#include "profile/StoreImage.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Message {
    quint32 msg;
    quint64 w;
    qint64 l;
    bool operator==(const Message&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Message& m);

class AgentFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string settingsPath() const;
    // Writes a settings file whose active profile is `active` and returns the stored image.
    quillet::StoreImage WriteSettings(int active, const std::function<void(quillet::ProfileSettings&)>& edit = {});
    int SettingsInt(const std::string& section, const std::string& key, int def = -1) const;

    void StartAgent();
    // A read-back within a second of the last successful one is skipped (and counts as a
    // success): waits until the start-up read-back lies that far back.
    void WaitPastReadBackWindow();
    // SIGTERM, as the session's end does; returns the exit code.
    int StopAgent();
    // Runs quilletctl; returns its exit code and fills stdout (and stderr).
    int Ctl(const QStringList& args, QString* out = nullptr, QString* err = nullptr);
    // Processes events until pred holds or timeoutMs passed (a bound for a hang, not for speed:
    // a loaded machine is slow).
    bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 30000);
    void Pump(int ms);
    // A call the agent answers after everything queued before it, then the delivery of what it
    // posted to our windows before answering: what has not arrived now was never sent.
    void RoundTrip();
    // Waits out the agent's merging of device changes, then makes a round trip: a change that
    // was noted before has been handled.
    void SettleDeviceChanges();
    // Requests the simulated mouse will still refuse, asked of its own thread (it answers
    // while the agent is busy with a command).
    int SimPendingRefusals();
    void OpenConfigurator();
    void OpenOsd();
    std::vector<Message> MessagesOf(quint32 msg) const;

    // "settings" or "buttons" of the simulated firmware (`quilletctl sim state`) and of the
    // stored active profile (`quilletctl report`), each as one hex line.
    QString SimLine(const QString& which);
    QString ReportLine(const QString& which);
    int PendingRefusals();

    quillet::test::TempDir folder_;
    QString home_;
    QProcessEnvironment env_;
    std::unique_ptr<QProcess> agent_;
    QElapsedTimer sinceStart_;
    std::vector<Message> configurator_;
    std::vector<Message> osd_;
    std::unique_ptr<quillet::ipc::TitledWindow> configuratorWindow_;
    std::unique_ptr<quillet::ipc::TitledWindow> osdWindow_;
};

QString Hex(const std::vector<uint8_t>& bytes);
