#include <gtest/gtest.h>

#include "agent/FrontFollowing.h"
#include "desktop/focus/FrontWindowSource.h"
#include "support/CoreApp.h"

#include <QPointer>

#include <memory>
#include <vector>

using quillet::FrontWindow;
using quillet::agent::FrontFollowing;
using quillet::agent::ProgramFollower;
using quillet::platform::FrontWindowInfo;
using quillet::platform::FrontWindowSource;

namespace {

// A desktop whose front window the test chooses.
class TestSource : public FrontWindowSource {
public:
    explicit TestSource(bool starts) : starts_(starts) {}
    bool start() override
    {
        error_ = QStringLiteral("no desktop here");
        return starts_;
    }
    void Front(const QString& executable) { Q_EMIT frontChanged(FrontWindowInfo{executable, {}, {}}); }

private:
    bool starts_;
};

class StepClock : public quillet::device::Clock {
public:
    int64_t NowMs() override { return now; }
    void SleepMs(int ms) override { now += ms; }
    int64_t now = 5000;
};

class Following : public ::testing::Test {
protected:
    void SetUp() override { quillet::test::EnsureCoreApp(); }

    ProgramFollower::Hooks Hooks()
    {
        ProgramFollower::Hooks hooks;
        hooks.slotFor = [](const FrontWindow& w) { return w.executable == "game" ? 2 : -1; };
        hooks.send = [this](int slot) {
            sent.push_back(slot);
            return true;
        };
        hooks.activeSlot = [] { return 0; };
        return hooks;
    }

    StepClock clock;
    std::vector<int> sent;
    FrontFollowing following{clock};
};

// The source's changes arm the one timer for the settling time; the decision comes when it runs.
TEST_F(Following, AFrontChangeIsDecidedOnceItHasSettled)
{
    auto owned = std::make_unique<TestSource>(true);
    TestSource* source = owned.get();
    following.Start(Hooks(), 0, std::move(owned), QStringLiteral("x11"));
    EXPECT_EQ(following.SourceName(), "x11");
    EXPECT_EQ(following.PendingMs(), -1);

    source->Front(QStringLiteral("game"));
    EXPECT_EQ(following.PendingMs(), ProgramFollower::kSettleMs);
    EXPECT_EQ(following.FrontProgram(), "game");
    clock.now += 100;
    following.Settle();
    EXPECT_TRUE(sent.empty()) << "not still long enough";
    EXPECT_EQ(following.PendingMs(), ProgramFollower::kSettleMs - 100);
    clock.now += 50;
    following.Settle();
    EXPECT_EQ(sent, std::vector<int>{2});
    EXPECT_TRUE(following.ProgramInForce());

    following.Overridden(0);
    EXPECT_FALSE(following.ProgramInForce());

    following.Stop();
    EXPECT_EQ(following.PendingMs(), -1);
}

TEST_F(Following, ASourceThatCannotStartIsNone)
{
    auto owned = std::make_unique<TestSource>(false);
    QPointer<TestSource> source = owned.get();
    following.Start(Hooks(), 0, std::move(owned), QStringLiteral("sway"));
    EXPECT_EQ(following.SourceName(), "none");
    EXPECT_TRUE(source.isNull()) << "a source that did not start is not kept";
    EXPECT_EQ(following.FrontProgram(), "");
    EXPECT_FALSE(following.ProgramInForce());
}

}  // namespace
