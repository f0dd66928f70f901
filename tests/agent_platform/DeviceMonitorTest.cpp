#include "platform/deviceio/devnotify/DeviceMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quillet::platform::DeviceMonitor;

namespace {

class DeviceMonitorTest : public ::testing::Test {
protected:
    DeviceMonitorTest()
    {
        static int argc = 1;
        static char name[] = "agent_platform_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void Touch(const char* file) { QFile(dev_.filePath(file)).open(QIODevice::WriteOnly); }
    // Runs the event loop until `want` changes have arrived (or long after).
    static void WaitFor(QSignalSpy& changes, qsizetype want)
    {
        QElapsedTimer clock;
        clock.start();
        while (changes.size() < want && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }

    std::unique_ptr<QCoreApplication> app_;
    QTemporaryDir dev_;
};

}  // namespace

TEST_F(DeviceMonitorTest, ABurstOfHidrawNodesIsOneChange)
{
    DeviceMonitor monitor(dev_.path(), 30);
    EXPECT_EQ(monitor.sources(), "inotify");
    QSignalSpy changes(&monitor, &DeviceMonitor::deviceChanged);

    Touch("hidraw0");
    Touch("hidraw1");
    Touch("hidraw2");
    WaitFor(changes, 1);
    EXPECT_EQ(changes.size(), 1);
    // A later node makes the next change: had the burst left a second one behind, it would
    // have come first.
    QFile::remove(dev_.filePath("hidraw1"));
    WaitFor(changes, 2);
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(DeviceMonitorTest, OtherNodesAreNotOurs)
{
    // Without a settle time a change is signalled on the loop's next turn after the node's
    // event was read: a few turns without waiting show whether it counted.
    DeviceMonitor monitor(dev_.path(), 0);
    QSignalSpy changes(&monitor, &DeviceMonitor::deviceChanged);
    const auto turns = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    Touch("input7");
    Touch("hidrawx");
    Touch("hiddev0");
    turns();
    EXPECT_EQ(changes.size(), 0) << "other nodes are not ours";
    // The same turns see a node of ours.
    Touch("hidraw3");
    turns();
    EXPECT_EQ(changes.size(), 1);
}
