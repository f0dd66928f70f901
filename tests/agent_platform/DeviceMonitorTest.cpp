#include "platform/devnotify/DeviceMonitor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quillet::platform::DeviceMonitor;

TEST(DeviceMonitor, ABurstOfHidrawNodesIsOneChange)
{
    static int argc = 1;
    static char name[] = "agent_platform_test";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dev;
    DeviceMonitor monitor(dev.path(), 30);
    EXPECT_EQ(monitor.sources(), "inotify");
    QSignalSpy changes(&monitor, &DeviceMonitor::deviceChanged);

    auto touch = [&](const char* file) { QFile(dev.filePath(file)).open(QIODevice::WriteOnly); };
    auto settle = [&](int want, int waitMs = 2000) {
        QElapsedTimer clock;
        clock.start();
        while (changes.size() < want && clock.elapsed() < waitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // Nothing further arrives once the burst has settled.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        return changes.size();
    };

    touch("hidraw0");
    touch("hidraw1");
    touch("hidraw2");
    EXPECT_EQ(settle(1), 1);
    touch("input7");
    touch("hidrawx");
    EXPECT_EQ(settle(2, 200), 1) << "other nodes are not ours";
    QFile::remove(dev.filePath("hidraw1"));
    EXPECT_EQ(settle(2), 2);
}
