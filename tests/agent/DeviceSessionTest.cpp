#include <gtest/gtest.h>

#include "agent/DeviceSession.h"
#include "device/sim/SimulatedMouse.h"
#include "profile/ProfileSettings.h"

#include <memory>

using quillet::agent::DeviceSession;
using Outcome = quillet::agent::DeviceSession::Outcome;

namespace {

// Time that passes only when a command pauses, so nothing here waits.
class StepClock : public quillet::device::Clock {
public:
    int64_t NowMs() override { return now; }
    void SleepMs(int ms) override { now += ms; }
    int64_t now = 100000;
};

class Session : public ::testing::Test {
protected:
    std::shared_ptr<quillet::device::SimulatedMouse> mouse = std::make_shared<quillet::device::SimulatedMouse>();
    StepClock clock;
    DeviceSession session{{mouse, mouse}, clock};
    quillet::ProfileSettings copy = quillet::ProfileSettings::Defaults();

    quillet::device::ReadBackTarget Target()
    {
        quillet::device::ReadBackTarget target;
        target.activeCopy = &copy;
        return target;
    }
};

TEST_F(Session, ACommandNotDoneIsRefusedWhileTheMouseIsThereElseNoMouse)
{
    ASSERT_TRUE(mouse->IsPlugged());
    EXPECT_TRUE(session.MousePresent());
    EXPECT_EQ(session.OutcomeOf(true), Outcome::Done);
    EXPECT_EQ(session.OutcomeOf(false), Outcome::Refused);

    mouse->RefuseNext(5);
    EXPECT_FALSE(session.Apply(copy));
    EXPECT_EQ(session.OutcomeOf(false), Outcome::Refused);
    EXPECT_TRUE(session.Apply(copy));

    mouse->Unplug();
    EXPECT_FALSE(session.MousePresent());
    EXPECT_FALSE(session.Reset());
    EXPECT_EQ(session.OutcomeOf(false), Outcome::NoMouse);
    EXPECT_EQ(session.OutcomeOf(true), Outcome::Done);
}

// A read-back within the quiet second after the last one is skipped and counts as done; an
// unplug in that second must still end as an unplug.
TEST_F(Session, AnUnplugRightAfterAReadBackIsNoAttachedMouse)
{
    EXPECT_TRUE(session.ReadAttachedMouse(Target()));
    const int requests = mouse->AcceptedRequests();
    clock.now += 10;
    EXPECT_TRUE(session.ReadAttachedMouse(Target()));
    EXPECT_EQ(mouse->AcceptedRequests(), requests) << "skipped within the quiet second";

    mouse->Unplug();
    EXPECT_FALSE(session.ReadAttachedMouse(Target()));
    clock.now += 2000;
    EXPECT_FALSE(session.ReadAttachedMouse(Target()));
    mouse->Plug();
    EXPECT_TRUE(session.ReadAttachedMouse(Target()));
}

TEST(OutcomeNames, AreWhatQuilletctlShows)
{
    EXPECT_STREQ(DeviceSession::OutcomeName(Outcome::None), "none");
    EXPECT_STREQ(DeviceSession::OutcomeName(Outcome::Done), "ok");
    EXPECT_STREQ(DeviceSession::OutcomeName(Outcome::NoMouse), "no-mouse");
    EXPECT_STREQ(DeviceSession::OutcomeName(Outcome::Refused), "refused");
    EXPECT_STREQ(DeviceSession::OutcomeName(Outcome::Unreadable), "unreadable-settings");
}

}  // namespace
