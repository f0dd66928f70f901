#include <gtest/gtest.h>

#include "agent/ProgramFollower.h"

#include <map>
#include <string>
#include <vector>

using quillet::FrontWindow;
using quillet::agent::ProgramFollower;

namespace {

// The follower with rules by executable name, a mouse that records what it got, and a clock
// that is only the numbers passed in.
class Follower : public ::testing::Test {
protected:
    std::map<std::string, int> rules{{"game", 2}, {"editor", 4}, {"same", 0}};
    std::vector<int> sent;
    bool mouseTakes = true;
    int active = 0;
    ProgramFollower follower{{[this](const FrontWindow& w) {
                                  const auto it = rules.find(w.executable);
                                  return it == rules.end() ? -1 : it->second;
                              },
                              [this](int slot) {
                                  sent.push_back(slot);
                                  return mouseTakes;
                              },
                              [this] { return active; }},
                             0};
    int64_t now = 1000;

    // Focus on a program, then let it settle.
    void Focus(const std::string& executable)
    {
        follower.FrontChanged({executable, "", ""}, now);
        now += ProgramFollower::kSettleMs;
        EXPECT_EQ(follower.Settle(now), std::nullopt);
    }
};

TEST_F(Follower, AListedProgramBringsItsProfileAndLeavingBringsTheEarlierBack)
{
    Focus("game");
    EXPECT_EQ(sent, std::vector<int>{2});
    EXPECT_EQ(follower.InForce(), 2);
    Focus("game");  // the same program again: nothing to send
    Focus("editor");  // straight to another listed one
    EXPECT_EQ(sent, (std::vector<int>{2, 4}));
    Focus("xterm");
    EXPECT_EQ(sent, (std::vector<int>{2, 4, 0}));  // what the mouse had before the first switch
    EXPECT_EQ(follower.InForce(), -1);
    Focus("bash");  // unlisted to unlisted: nothing
    Focus("");      // no window in front: nothing
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(Follower, ChangesWithin150MsAreOneDecisionTakenOnlyOnceTheFrontIsStill)
{
    // Alt-tab through four windows, 40 ms apart, ending on an unlisted one.
    for (const char* w : {"game", "editor", "game", "xterm"}) {
        EXPECT_EQ(follower.FrontChanged({w, "", ""}, now), now + ProgramFollower::kSettleMs);
        now += 40;
    }
    // A wake-up that comes early is told when to come back, and decides nothing.
    EXPECT_EQ(follower.Settle(now), now - 40 + ProgramFollower::kSettleMs);
    now += 200;
    EXPECT_EQ(follower.Settle(now), std::nullopt);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(follower.Settle(now + 1000), std::nullopt);  // nothing waits: nothing to do

    for (const char* w : {"xterm", "editor", "bash", "game"}) {
        follower.FrontChanged({w, "", ""}, now);
        now += 100;
    }
    now += ProgramFollower::kSettleMs;
    follower.Settle(now);
    EXPECT_EQ(sent, std::vector<int>{2});
}

TEST_F(Follower, NothingIsSentWhileTheSameProfileIsOnTheMouse)
{
    Focus("same");  // its profile is the one the mouse has
    EXPECT_EQ(follower.InForce(), 0);
    Focus("xterm");
    EXPECT_TRUE(sent.empty());

    Focus("game");
    Focus("same");  // the earlier profile comes back, by way of its program
    Focus("xterm");  // and is already on the mouse
    EXPECT_EQ(sent, (std::vector<int>{2, 0}));
}

TEST_F(Follower, AnApplyOrResetFromOutsideEndsTheTemporarySwitch)
{
    Focus("game");
    follower.Overridden(3);  // the user applied profile 3 while the game was in front
    EXPECT_EQ(follower.InForce(), -1);
    Focus("xterm");  // the user's choice stays
    EXPECT_EQ(sent, std::vector<int>{2});
    Focus("game");
    Focus("xterm");  // and is what comes back after the next switch
    EXPECT_EQ(sent, (std::vector<int>{2, 2, 3}));

    // After a reset the mouse's profile is unknown: the active one comes back.
    Focus("game");
    follower.Overridden(-1);
    active = 1;
    Focus("editor");
    Focus("xterm");
    EXPECT_EQ(sent, (std::vector<int>{2, 2, 3, 2, 4, 1}));
}

TEST_F(Follower, AMouseThatDidNotTakeTheProfileIsSentItAgainNextTime)
{
    mouseTakes = false;
    Focus("game");
    EXPECT_EQ(follower.OnMouse(), -1);
    mouseTakes = true;
    Focus("game");  // the same program, another window of it: the profile is sent again
    EXPECT_EQ(sent, (std::vector<int>{2, 2}));
    EXPECT_EQ(follower.OnMouse(), 2);
    mouseTakes = false;
    Focus("editor");
    mouseTakes = true;
    Focus("xterm");  // back to the profile it had before the first switch
    EXPECT_EQ(sent, (std::vector<int>{2, 2, 4, 0}));
    Focus("same");
    EXPECT_EQ(sent.size(), 4u);
}

}  // namespace

// The mouse comes back holding something else than the front wants (a switch or give-back it
// missed while away): the front decides again at once.
TEST_F(Follower, AfterAPlugTheMouseGetsWhatTheFrontWants)
{
    const struct {
        const char* front;
        int onMouse;
        std::vector<int> sent;
    } cases[] = {
        {"xterm", 2, {0}},   // the give-back it missed
        {"game", 0, {2}},    // the switch it missed
        {"game", 4, {2}},
        {"game", 2, {}},     // it has what the front wants
        {"xterm", 0, {}},
        {"", 4, {0}},        // no front known: the active profile
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.front) + " " + std::to_string(c.onMouse));
        Focus(c.front);
        sent.clear();
        follower.Resync(c.onMouse);
        EXPECT_EQ(sent, c.sent);
        sent.clear();
        Focus(c.front);
        EXPECT_TRUE(sent.empty()) << "decided once";
    }
}
