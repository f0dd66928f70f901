#include "agent/ProfileOnMouse.h"

#include "agent/AgentTrace.h"
#include "platform/os/fileio/AtomicFile.h"
#include "platform/os/fileio/Fd.h"
#include "platform/os/locale/DesktopLanguage.h"
#include "profile/ProfileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace quillet::agent {

namespace {

bool SyncFolderOf(const std::string& path)
{
    const fileio::Fd folder(::open(fileio::FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 && ::fsync(folder.get()) == 0;
}

}  // namespace

ProfileOnMouse::ProfileOnMouse(Send send) : send_(std::move(send)) {}

void ProfileOnMouse::SetPaths(std::string settingsPath, std::string recoilStorePath)
{
    settingsPath_ = std::move(settingsPath);
    recoilStorePath_ = std::move(recoilStorePath);
}

ProfileSettings ProfileOnMouse::ProfileOf(int slot) const
{
    return slot >= 0 && slot < kProfileSlots ? copy_.profiles[static_cast<std::size_t>(slot)] : ProfileSettings();
}

int ProfileOnMouse::ActiveNumber() const
{
    return std::clamp(copy_.global.active, 0, kProfileSlots - 1);
}

int ProfileOnMouse::EffectiveNumber() const
{
    return programSlot_ >= 0 ? programSlot_ : ActiveNumber();
}

void ProfileOnMouse::TakeEffectiveProfile()
{
    onMouse_ = loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
}

bool ProfileOnMouse::Load()
{
    if (!settingsPath_.empty() && !LoadStore(settingsPath_, loaded_, language::DesktopLanguageId())) {
        Trace(std::string("settings file unreadable: ") + std::strerror(errno));
        return false;  // the images keep what they held
    }
    copy_ = loaded_;
    TakeEffectiveProfile();
    return true;
}

void ProfileOnMouse::TakeOverRecord()
{
    programSlot_ = RecordedProgramSlot();
    TakeEffectiveProfile();
    owedByEarlierRun_ = programSlot_ >= 0;
}

device::ReadBackTarget ProfileOnMouse::ReadBackTarget(std::function<void()> notifyReload)
{
    device::ReadBackTarget target;
    target.activeCopy = &onMouse_;
    // The mouse holds the profile last sent to it: a program's one reads back into its own slot.
    target.loaded = &loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
    target.settingsPath = settingsPath_;
    target.activeSection = EffectiveNumber();
    target.recoilStorePath = recoilStorePath_;
    target.notifyReload = std::move(notifyReload);
    return target;
}

bool ProfileOnMouse::GiveBackOwed()
{
    const bool owed = owedByEarlierRun_ && programSlot_ >= 0;
    const bool given = owed && GiveBackActive();
    owedByEarlierRun_ = false;
    return given;
}

bool ProfileOnMouse::LoadForApply()
{
    programSlot_ = -1;
    if (Load())
        return true;
    KeepRecordedProgramSlot();
    return false;
}

void ProfileOnMouse::AfterSend(bool taken)
{
    if (taken)
        NoteProfileOnMouse();
    else
        KeepRecordedProgramSlot();
}

void ProfileOnMouse::AfterReset(bool done)
{
    programSlot_ = -1;
    AfterSend(done);
    TakeEffectiveProfile();
}

int ProfileOnMouse::NoteDpiStage(int stage)
{
    onMouse_.dpiCurrent = stage;
    const int profile = EffectiveNumber();
    if (!settingsPath_.empty())
        WriteCurrentDpiStage(settingsPath_, profile, stage);
    return profile;
}

void ProfileOnMouse::WriteDeviceFlag(bool present)
{
    if (!settingsPath_.empty())
        quillet::WriteDeviceFlag(settingsPath_, present);
}

int ProfileOnMouse::ProgramSlotFor(const FrontWindow& window) const
{
    if (settingsPath_.empty())
        return -1;
    // Read afresh each time: quilletctl and the configurator change the rules without telling us,
    // and this runs once per settled focus change only.
    ProgramRules rules;
    if (!LoadProgramRules(ProgramRulesPath(settingsPath_), rules))
        Trace(std::string("program rules unreadable: ") + std::strerror(errno));
    return rules.Match(window, copy_.global.profileCount);
}

bool ProfileOnMouse::SendProgram(int slot)
{
    // As an apply, fresh settings and the profile; but Active and Current stay as they are.
    const int previous = programSlot_;
    if (!Load())
        return false;
    if (slot < 0 || slot >= copy_.global.profileCount)
        return false;
    const int program = slot == ActiveNumber() ? -1 : slot;
    // The record before the mouse: a run killed during the send, or a read-back after it,
    // then takes the mouse's profile for the program's, never for the active one.
    if (program >= 0 && program != previous) {
        programSlot_ = program;
        if (!NoteProfileOnMouse()) {
            switchProblem_ = "the note of it could not be written: " + recordError_;
            programSlot_ = previous;
            TakeEffectiveProfile();
            Trace("profile " + std::to_string(slot) + " not sent: " + switchProblem_);
            return false;
        }
    }
    switchProblem_.clear();
    programSlot_ = program;
    onMouse_ = loaded_.profiles[static_cast<std::size_t>(slot)];
    if (!send_(onMouse_)) {
        // A mouse that did not take it still holds the earlier profile: the record says so again.
        programSlot_ = previous;
        if (program != previous)
            NoteProfileOnMouse();
        TakeEffectiveProfile();
        Trace("the mouse did not take the program's profile " + std::to_string(slot));
        return false;
    }
    if (program < 0)
        NoteProfileOnMouse();
    return true;
}

bool ProfileOnMouse::GiveBackActive()
{
    const int program = programSlot_;
    programSlot_ = -1;
    if (!Load() || !send_(onMouse_)) {
        programSlot_ = program;
        TakeEffectiveProfile();
        Trace("the mouse keeps the program's profile " + std::to_string(program));
        return false;
    }
    NoteProfileOnMouse();
    Trace("the active profile is back on the mouse");
    return true;
}

bool ProfileOnMouse::NoteProfileOnMouse()
{
    if (settingsPath_.empty())
        return true;
    const std::string path = ProgramInForcePath(settingsPath_);
    const bool done = programSlot_ < 0 ? (std::remove(path.c_str()) == 0 || errno == ENOENT)
                                       : WriteProgramInForce(path, programSlot_);
    // On the disk before the mouse gets anything: a crash right after must find it.
    if (done && SyncFolderOf(path))
        return true;
    recordError_ = path + ": " + std::strerror(errno);
    Trace("could not " + std::string(programSlot_ < 0 ? "remove " : "write ") + recordError_);
    return false;
}

int ProfileOnMouse::RecordedProgramSlot() const
{
    if (settingsPath_.empty())
        return -1;
    const int slot = ReadProgramInForce(ProgramInForcePath(settingsPath_));
    return slot >= 0 && slot < copy_.global.profileCount && slot != ActiveNumber() ? slot : -1;
}

void ProfileOnMouse::KeepRecordedProgramSlot()
{
    // Nothing reached the mouse: it still holds what the record says. A later plug reads it
    // back into that slot and then gives the mouse the active profile.
    programSlot_ = RecordedProgramSlot();
    owedByEarlierRun_ = programSlot_ >= 0;
    TakeEffectiveProfile();
}

}  // namespace quillet::agent
