#include <gtest/gtest.h>

#include "agent/PointerSync.h"
#include "desktop/pointer/PointerBackend.h"
#include "desktop/pointer/PointerValues.h"
#include "support/TempDir.h"

#include <memory>
#include <vector>

using quillet::agent::PointerSync;
using quillet::platform::MouseArrival;
using quillet::platform::PointerBackend;
using quillet::platform::PointerSettings;
using quillet::platform::PointerValues;

namespace {

// A desktop that takes every value and remembers what happened to it.
struct DesktopLog {
    std::vector<PointerValues> applied;
    int restores = 0;
};

class LoggingDesktop : public PointerBackend {
public:
    explicit LoggingDesktop(DesktopLog& log) : log_(log) {}
    std::string Name() const override { return "test"; }
    std::string CannotSet() const override { return ""; }
    bool PerDevice() const override { return true; }
    bool Read(PointerSettings& own, std::string&) override
    {
        own = {{"speed", "own"}};
        return true;
    }
    bool Apply(const PointerValues& values, std::string&) override
    {
        log_.applied.push_back(values);
        return true;
    }
    bool Restore(const PointerSettings&, std::string&) override
    {
        ++log_.restores;
        return true;
    }

private:
    DesktopLog& log_;
};

quillet::ProfileSettings Profile()
{
    quillet::ProfileSettings p = quillet::ProfileSettings::Defaults();
    p.doubleClickSpeed = 2;
    p.mouseSpeed = 8;
    p.mouseEnhance = 1;
    p.scrollSpeed = 7;
    p.scrollPage = 0;
    return p;
}

}  // namespace

// Each of the profile's five pointer fields reaches the desktop as its own value, and the
// desktop's own values come back when the mouse goes.
TEST(PointerSync, TheProfilesValuesWhileAttachedAndTheDesktopsOwnAfterwards)
{
    quillet::test::TempDir folder;
    DesktopLog log;
    PointerSync sync(folder.file("Pointer"), [&] { return std::make_unique<LoggingDesktop>(log); });
    const quillet::ProfileSettings profile = Profile();
    sync.Apply(profile, MouseArrival::Settled);
    ASSERT_EQ(log.applied.size(), 1u);
    EXPECT_EQ(log.applied[0], quillet::platform::DerivePointerValues(2, 8, 1, 7, 0));
    EXPECT_EQ(quillet::platform::ReadRecordedPointerValues(folder.file("Pointer")), log.applied[0]);

    sync.Restore();
    EXPECT_EQ(log.restores, 1);
    sync.Restore();
    EXPECT_EQ(log.restores, 1) << "nothing left to put back";
}

TEST(PointerSync, WithoutARecordTheDesktopIsLeftAlone)
{
    DesktopLog log;
    PointerSync sync({}, [&] { return std::make_unique<LoggingDesktop>(log); });
    sync.Apply(Profile(), MouseArrival::JustPlugged);
    sync.Restore();
    EXPECT_TRUE(log.applied.empty());
    EXPECT_EQ(log.restores, 0);
}
