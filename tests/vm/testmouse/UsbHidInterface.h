#pragma once
// One node of a description as one HID interface of a USB gadget, served through a FunctionFS
// instance of its own: ep0 answers the report descriptor and the class requests, and the
// interrupt IN endpoint carries the input reports. A descriptor without report IDs whose
// application collection is a mouse or a keyboard is presented as a boot interface, as real
// devices present theirs.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/sim/MouseDescription.h"

namespace quillet::testmouse {

class UsbHidInterface {
public:
    // Told of every feature request: "set"/"get", the report (or its ID alone for a get).
    using Log = std::function<void(bool set, const std::vector<uint8_t>& report)>;

    UsbHidInterface(sim::NodeDescription description, Log log);
    ~UsbHidInterface();
    UsbHidInterface(const UsbHidInterface&) = delete;
    UsbHidInterface& operator=(const UsbHidInterface&) = delete;

    // Mounts the FunctionFS instance `instance` (the gadget's function "ffs.<instance>") at
    // `mountPoint` and hands it the interface's descriptors.
    bool Open(const std::string& instance, const std::string& mountPoint, std::string& error);
    void Close();
    int Ep0() const { return ep0_; }
    // Handles what waits on Ep0().
    void ServeEp0();
    // Queues an input report on the interrupt endpoint; true once the host has taken it within
    // `timeoutMs` (the host only polls while someone has the interface's node open).
    bool SendInput(const std::vector<uint8_t>& report, int timeoutMs);
    void RestoreAnswers() { answers_ = description_.featureAnswers; }

private:
    void WriteInputs();
    void Respond(const std::vector<uint8_t>& data);
    void Stall(bool in);

    sim::NodeDescription description_;
    Log log_;
    std::vector<std::vector<uint8_t>> answers_;
    std::string mountPoint_;
    int ep0_ = -1;
    int ep1_ = -1;

    struct Pending {
        std::vector<uint8_t> report;
        bool done = false;
        bool taken = false;
    };
    std::mutex mutex_;  // the input queue
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Pending>> queue_;
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace quillet::testmouse
