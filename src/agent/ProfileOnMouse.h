#pragma once
// Which slot's profile the mouse holds: the active one, or for the time being a program's.
// Keeps the settings as last loaded, the agent's copy of the profile on the mouse, and the
// record on disk of a program's profile left on the mouse, so that a start after a crash
// reads the mouse back into that program's slot and then gives it the active profile.
//
// Profiles reach the mouse through the function given at construction; nothing here knows
// the mouse itself.

#include "device/DeviceCommands.h"
#include "profile/ProgramRules.h"
#include "profile/StoreImage.h"

#include <functional>
#include <string>

namespace quillet::agent {

class ProfileOnMouse {
public:
    // Sends a profile to the mouse; false when the mouse did not take it.
    using Send = std::function<bool(const ProfileSettings&)>;

    explicit ProfileOnMouse(Send send);

    // Empty paths (no configuration folder): nothing is read or written, the defaults stay.
    void SetPaths(std::string settingsPath, std::string recoilStorePath);
    const std::string& SettingsPath() const { return settingsPath_; }

    // Loads the settings file into the loaded image and its copy, and takes the profile of the
    // slot the mouse holds. False (the images keep what they held) when it cannot be read.
    bool Load();

    const GlobalSettings& Global() const { return copy_.global; }
    // A slot's profile as last loaded (the defaults for a slot out of range).
    ProfileSettings ProfileOf(int slot) const;
    // The agent's copy of the profile on the mouse.
    const ProfileSettings& OnMouse() const { return onMouse_; }
    // The settings' active slot.
    int ActiveNumber() const;
    // The slot whose profile the mouse has: a program's for the time being, else the active one.
    int EffectiveNumber() const;
    bool ProgramInForce() const { return programSlot_ >= 0; }

    // At start: a run that ended without giving the active profile back (a crash, a kill) left
    // a program's profile on the mouse, which then reads back into that program's slot.
    void TakeOverRecord();
    // Where a read-back of the mouse goes.
    device::ReadBackTarget ReadBackTarget(std::function<void()> notifyReload);
    // After the mouse was read back: the active profile owed since the start goes on it.
    // True when it was given back.
    bool GiveBackOwed();

    // An apply: the active profile wins over a program's. False when the settings file could
    // not be read (nothing may then reach the mouse).
    bool LoadForApply();
    bool SendOnMouse() { return send_(onMouse_); }
    // After an apply or a program's profile: records what the mouse took, or falls back to what
    // the record says it still holds.
    void AfterSend(bool taken);
    // The mouse has its factory settings, whatever a program had brought (when done).
    void AfterReset(bool done);

    // The mouse's DPI button chose `stage` (from 0): written to the file for the slot on the
    // mouse, which is returned.
    int NoteDpiStage(int stage);
    void WriteDeviceFlag(bool present);

    // The slot whose program list matches the window (rules read afresh), or -1.
    int ProgramSlotFor(const FrontWindow& window) const;
    // Sends a slot's profile as an apply does, without making it the active one. A program's
    // profile goes to the mouse only once the record names it.
    bool SendProgram(int slot);
    // Why the last switch to a program's profile was not made (its record could not be
    // written); empty when it was, or when the mouse refused it.
    const std::string& SwitchProblem() const { return switchProblem_; }
    // Sends the active profile in place of a program's (at exit and after the start's read-back).
    bool GiveBackActive();

private:
    void TakeEffectiveProfile();
    // Writes (or removes) the record for what programSlot_ says, synced; false when it failed.
    bool NoteProfileOnMouse();
    int RecordedProgramSlot() const;
    void KeepRecordedProgramSlot();

    Send send_;
    std::string settingsPath_;
    std::string recoilStorePath_;
    StoreImage loaded_;
    StoreImage copy_;
    ProfileSettings onMouse_;
    int programSlot_ = -1;  // the program's profile on the mouse, -1 while it is the active one
    bool owedByEarlierRun_ = false;  // programSlot_ came from the record, the active profile is owed
    std::string switchProblem_;
    std::string recordError_;  // the record's path and why it could not be written
};

}  // namespace quillet::agent
