#pragma once
// The three commands on the mouse: apply a profile, read its configuration back, reset it.
// They run on the owner's thread, block it during their pauses (300 ms steps, through the
// Clock) and return true on success; every failure closes the feature handle first.

#include <functional>
#include <string>

#include "device/codec/ButtonReport.h"
#include "device/Clock.h"
#include "device/HidLink.h"
#include "profile/ProfileSettings.h"

namespace quillet::device {

// Where a read-back goes.
struct ReadBackTarget {
    ProfileSettings* activeCopy = nullptr;  // decoded into
    // The active profile as last loaded from the settings file (source numbers); when null the
    // active copy's buttons as they were before the read-back are used.
    const ProfileSettings* loaded = nullptr;
    std::string settingsPath;  // the decoded profile is written here ...
    int activeSection = 0;     // ... into "Profile<activeSection>Setting"
    std::string recoilStorePath;  // changed built-in patterns are written here; empty: not at all
    std::function<void()> notifyReload;  // tells the configurator (MsgReloadSettings)
};

class DeviceCommands {
public:
    static constexpr int kSettingsAttempts = 5;
    static constexpr int kPauseMs = 300;
    static constexpr int64_t kReadBackQuietMs = 1000;

    DeviceCommands(HidLink& link, Clock& clock);

    bool ApplyProfileToDevice(const ProfileSettings& profile);
    bool ReadDeviceSettings(const ReadBackTarget& target);
    bool ResetDevice();
    // The last command failed because the mouse did not answer a request at all.
    bool LastFailureWasNoAnswer() const { return noAnswer_; }
    // What the mouse holds changed behind the last read-back (a reset): the next one is not skipped.
    void ForgetReadBack() { haveReadBack_ = false; }

    // Diagnostic lines (for instance slots dropped because the record area was full).
    void SetDiagnostics(std::function<void(const std::string&)> sink) { diagnostics_ = std::move(sink); }

private:
    bool Fail();
    void Diagnose(const std::string& line) const;

    HidLink& link_;
    Clock& clock_;
    bool haveReadBack_ = false;
    bool noAnswer_ = false;
    int64_t lastReadBackMs_ = 0;
    std::function<void(const std::string&)> diagnostics_;
};

// Writes the changed built-in patterns into the recoil store in one transaction.
bool WritePatternUpdates(const std::string& recoilStorePath, const std::vector<PatternUpdate>& updates);

}  // namespace quillet::device
