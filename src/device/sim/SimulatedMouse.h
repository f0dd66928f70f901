#pragma once
// A stand-in for the mouse: the device's side of the protocol held in memory (optionally kept
// in a file), offered through the same backend interface as the real hidraw nodes.
//
// Interfaces, as the real mouse presents them: one input interface (input report 2, 4 bytes)
// and one interface per feature report: 3 (40 bytes, set and get), 4 (2049 bytes, set and
// get) and 6 (8 bytes, set; 06 5A ... restores the factory configuration).
//
// The control methods (Plug, Unplug, PressDpiButton, RefuseNext, ...) are safe to call from
// any thread while a program uses the interfaces.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/identity/DeviceIdentity.h"
#include "platform/deviceio/hid/HidBackend.h"

namespace quillet::device {

class SimulatedMouse : public deviceio::HidBackend {
public:
    static constexpr uint16_t kVendorId = device::kVendorId;
    static constexpr uint16_t kProductId = device::kProductId;
    static constexpr int kSettingsLength = 40;
    static constexpr int kButtonLength = 2049;
    static constexpr int kResetLength = 8;
    static constexpr int kInputLength = 4;
    static constexpr int kStageCount = 7;

    // With a state file the firmware state (reports and plugged flag) is read from it when it
    // exists and written back after every change; a missing or unreadable file means factory state.
    explicit SimulatedMouse(std::string stateFile = {});
    ~SimulatedMouse() override;

    std::vector<deviceio::InterfaceInfo> Enumerate() override;
    std::unique_ptr<deviceio::HidHandle> Open(const std::string& path) override;

    // Plugging in makes the interfaces appear; unplugging makes them vanish and breaks every
    // open handle (reads end with Failed, requests fail), as a real unplug does.
    void Plug();
    void Unplug();
    bool IsPlugged() const;

    // The next n feature requests (set or get, any interface) fail.
    void RefuseNext(int n);
    int PendingRefusals() const;

    // While held, feature requests wait (as on a mouse that does not answer) until it is let
    // go or unplugged; then they are taken or refused as usual.
    void Hold(bool held);
    // Feature requests waiting now.
    int HeldRequests() const;

    // The DPI button: moves to the next of the seven stages and sends 02 00 s 00 (s counted
    // from 1) to every open input interface. Returns s, or 0 when unplugged.
    int PressDpiButton();

    // The current configuration as the device would report it.
    std::vector<uint8_t> SettingsReport() const;
    std::vector<uint8_t> ButtonReport() const;
    // Back to the factory configuration (what the reset report does).
    void FactoryReset();
    // Feature requests the device accepted so far (set and get), for tests and demos.
    int AcceptedRequests() const;

    // A mouse that left the factory: the default profile, as the mouse reports it.
    static std::vector<uint8_t> FactorySettingsReport();
    static std::vector<uint8_t> FactoryButtonReport();

    struct State;  // shared with the open handles

private:
    std::shared_ptr<State> state_;
};

}  // namespace quillet::device
