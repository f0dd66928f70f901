#include "agent/ProgramFollower.h"

#include <utility>

namespace quillet::agent {

ProgramFollower::ProgramFollower(Hooks hooks, int onMouse) : hooks_(std::move(hooks)), onMouse_(onMouse) {}

int64_t ProgramFollower::FrontChanged(const FrontWindow& window, int64_t nowMs)
{
    front_ = window;
    changedAt_ = nowMs;
    return nowMs + kSettleMs;
}

std::optional<int64_t> ProgramFollower::Settle(int64_t nowMs)
{
    if (!changedAt_)
        return std::nullopt;
    const int64_t due = *changedAt_ + kSettleMs;
    if (nowMs < due)
        return due;
    changedAt_.reset();
    Decide();
    return std::nullopt;
}

void ProgramFollower::Overridden(int onMouse)
{
    onMouse_ = onMouse;
    inForce_ = -1;
    before_ = -1;
}

void ProgramFollower::Resync(int onMouse)
{
    const int active = hooks_.activeSlot();
    onMouse_ = onMouse;
    inForce_ = onMouse >= 0 && onMouse != active ? onMouse : -1;
    before_ = inForce_ >= 0 ? active : -1;
    changedAt_.reset();
    Decide();
}

void ProgramFollower::Decide()
{
    const int slot = front_.Empty() ? -1 : hooks_.slotFor(front_);
    if (slot >= 0) {
        // Already in force and on the mouse; a mouse that refused it gets it again.
        if (slot == inForce_ && onMouse_ == slot)
            return;
        if (inForce_ < 0)
            before_ = onMouse_ >= 0 ? onMouse_ : hooks_.activeSlot();
        inForce_ = slot;
        SendIfOther(slot);
        return;
    }
    if (inForce_ < 0)
        return;
    inForce_ = -1;
    SendIfOther(before_);
    before_ = -1;
}

void ProgramFollower::SendIfOther(int slot)
{
    if (slot == onMouse_)
        return;
    // A mouse that did not take it has who knows what: the next decision sends again.
    onMouse_ = hooks_.send(slot) ? slot : -1;
}

}  // namespace quillet::agent
