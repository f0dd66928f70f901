#pragma once
// The profile that follows the program in front. The window sources report every change of
// the front window; the follower waits until the front has been still for kSettleMs (so that
// alt-tab through several windows is one decision), then makes the slot that lists the program
// the mouse's profile for as long as it stays in front, and brings back the profile that was
// on the mouse before once a window of no listed program comes to the front.
//
// No timer of its own and no clock: the caller passes the time and arms one single-shot timer
// for the deadline it gets back, so nothing runs while nothing changes.

#include "profile/ProgramRules.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace quillet::agent {

class ProgramFollower {
public:
    static constexpr int64_t kSettleMs = 150;

    struct Hooks {
        // The slot whose programs match the window (the rules as they are now), or -1.
        std::function<int(const FrontWindow&)> slotFor;
        // Sends a slot's profile to the mouse, as an apply would; false when the mouse did not take it.
        std::function<bool(int slot)> send;
        // The settings' active slot: what comes back when the mouse's profile was unknown.
        std::function<int()> activeSlot;
    };

    // `onMouse`: the slot whose profile the mouse has now (-1 when unknown).
    ProgramFollower(Hooks hooks, int onMouse);

    // A window came to the front at `nowMs`. Returns when Settle should run.
    int64_t FrontChanged(const FrontWindow& window, int64_t nowMs);
    // Decides once the front has been still long enough; before that, returns the deadline
    // to try again at. Returns nullopt when nothing is waiting.
    std::optional<int64_t> Settle(int64_t nowMs);

    // An apply or reset from outside wins: a program's profile is no longer in force and the
    // mouse has `onMouse` (-1 when unknown, as after a reset).
    void Overridden(int onMouse);

    // The mouse came back (a plug, an unlock) holding `onMouse`, which a switch or give-back
    // that failed meanwhile may have left other than the front wants: decides again at once.
    void Resync(int onMouse);

    // The slot of the program's profile in force, or -1.
    int InForce() const { return inForce_; }
    // The slot the mouse has, as far as the follower knows (-1 unknown).
    int OnMouse() const { return onMouse_; }
    const FrontWindow& Front() const { return front_; }

private:
    void Decide();
    void SendIfOther(int slot);

    Hooks hooks_;
    FrontWindow front_;
    std::optional<int64_t> changedAt_;  // a change waits for its decision
    int onMouse_ = -1;
    int inForce_ = -1;
    int before_ = -1;  // what the mouse had before the first switch
};

}  // namespace quillet::agent
