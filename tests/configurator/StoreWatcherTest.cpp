#include <QTest>
#include <QTimer>

#include <fstream>

#include <gtest/gtest.h>

#include "configurator/StoreWatcher.h"
#include "support/TempDir.h"

using quillet::configurator::StoreWatcher;

namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

bool AnyTimerActive(const QObject& o)
{
    for (const QTimer* t : o.findChildren<QTimer*>())
        if (t->isActive()) return true;
    return false;
}

}  // namespace

// While the window is busy a change is held with no timer left running, and resume() tells the
// held change once the window is free (and holds it again while it is not).
TEST(StoreWatcherTest, AChangeWhileBusyIsHeldWithoutTicksAndToldOnResume)
{
    quillet::test::TempDir dir;
    const std::array<std::string, 3> paths{dir.file("Settings"), dir.file("Macro"), dir.file("Pattern")};
    for (const std::string& p : paths) Write(p, "[a]\n");
    bool busy = true;
    int busyAsked = 0;
    std::vector<int> told;
    StoreWatcher watcher(paths, [&](int files) { told.push_back(files); });
    watcher.setBusyCheck([&] {
        ++busyAsked;
        return busy;
    });

    Write(dir.file("device-flag"), "1");
    Write(paths[1], "[a]\n[b]\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holding(); }, 5000));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(AnyTimerActive(watcher)) << "nothing ticks while the dialog stays open";
    const int asked = busyAsked;

    watcher.resume();   // a dialog closed, another is still open
    ASSERT_TRUE(QTest::qWaitFor([&] { return busyAsked > asked; }, 5000));
    EXPECT_TRUE(watcher.holding());
    EXPECT_TRUE(told.empty());

    busy = false;
    watcher.resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 5000));
    EXPECT_EQ(told, std::vector<int>{StoreWatcher::Macros});
    EXPECT_FALSE(watcher.holding());
    EXPECT_FALSE(AnyTimerActive(watcher));
}
