#pragma once
// The agent's side of the mouse: the link and its reader, the commands, whether the mouse is
// attached, and whether the user's session is locked (device changes then wait for the unlock).

#include "device/BackendSelection.h"
#include "device/Clock.h"
#include "device/DeviceCommands.h"
#include "device/HidLink.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace quillet::agent {

class DeviceSession {
public:
    // How the last apply or reset ended. The configurator's answer is 0 whatever happened;
    // this is kept for those who need to know (quilletctl).
    enum class Outcome { None, Done, NoMouse, Refused, Unreadable, Denied, NoAnswer };
    static const char* OutcomeName(Outcome outcome);

    DeviceSession(device::BackendSelection device, device::Clock& clock);
    // Stops the reader before anything it posts to goes.
    ~DeviceSession();

    // Called on the owner's thread as each command starts, once it counts as running.
    void SetCommandStarting(std::function<void()> starting) { starting_ = std::move(starting); }

    // Opens the link; the reader posts the mouse's messages through `post` (its own thread).
    void Start(std::function<void(uint32_t msg, uintptr_t wParam, intptr_t lParam)> post);

    // Whether the device list has the mouse now.
    bool MousePresent() const;
    // The mouse is there but this user may not open it (as last seen by a command or read-back).
    bool AccessDenied() const;
    // A read-back, true only when the mouse is attached now. A read-back within the quiet
    // second after the last one is skipped and counts as done: whether the mouse is there is
    // then asked of the device list, so that an unplug right after a plug still ends unplugged.
    bool ReadAttachedMouse(const device::ReadBackTarget& target);
    bool Apply(const ProfileSettings& profile);
    bool Reset();
    // A command's outcome: not done is "refused" while the mouse is there, else "no mouse".
    Outcome OutcomeOf(bool done) const;

    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    // A command (read-back, apply, reset) is waiting on the mouse: the owner's thread is busy.
    // Any thread may ask: for how long, in milliseconds, or -1 when none runs.
    int64_t CommandRunningMs() const;

    const std::shared_ptr<device::SimulatedMouse>& Simulated() const { return device_.simulated; }

private:
    device::BackendSelection device_;
    std::atomic<int64_t> commandStartMs_{-1};  // steady clock; -1: no command runs
    std::function<void()> starting_;
    bool locked_ = false;
    std::unique_ptr<device::HidLink> link_;
    std::unique_ptr<device::DeviceCommands> commands_;
};

}  // namespace quillet::agent
