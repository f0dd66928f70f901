#pragma once
// A mouse at the kernel level: every node of a description becomes a hidraw node (through
// uhid), served by a thread of its own so the process that owns it can drive it while a program
// under test talks to the nodes. It answers feature requests from the description and keeps what
// is written; a set of report 6 with 5A restores the description's answers, as the mouse's reset
// does. Refusals and silence can be injected; input reports are sent on request.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RequestLog.h"
#include "device/sim/MouseDescription.h"

namespace quillet::testmouse {

class UhidNode;

class TestMouse {
public:
    explicit TestMouse(sim::MouseDescription description);
    ~TestMouse();

    // Creates the nodes and starts serving them; false with `error` when uhid is not there.
    bool Start(std::string& error);
    void Stop();

    void Unplug();
    bool Plug(std::string& error);
    // The next n feature requests fail at once (EIO).
    void RefuseNext(int n);
    // Feature requests get no answer at all while silent (the kernel gives up after its time-out).
    void SetSilent(bool silent);
    bool SendInput(std::size_t node, const std::vector<uint8_t>& report);

    // Every request seen, "set N <hex>" / "get N <id>" with "refused"/"silent" where so.
    std::vector<std::string> Requests() const { return requests_.Requests(); }
    // The last report written with this ID, or empty.
    std::vector<uint8_t> LastSet(uint8_t reportId) const { return requests_.LastSet(reportId); }
    void SetLog(std::function<void(const std::string&)> log) { requests_.SetLog(std::move(log)); }

private:
    void Serve();
    void Wake();
    bool Stopping() const;

    sim::MouseDescription description_;
    std::vector<std::unique_ptr<UhidNode>> nodes_;
    std::mutex nodesMutex_;     // the nodes: created, destroyed and served one at a time
    mutable std::mutex mutex_;  // what the requests share with the owner
    RequestLog requests_;
    int refusals_ = 0;
    bool silent_ = false;
    bool resetPending_ = false;
    bool stop_ = false;
    int wake_ = -1;
    std::thread thread_;
};

}  // namespace quillet::testmouse
