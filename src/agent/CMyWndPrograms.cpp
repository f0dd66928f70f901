// The agent's side of profiles that follow the program in front.
#include "agent/AgentTrace.h"
#include "agent/CMyWnd.h"
#include "desktop/notice/OsdNotice.h"
#include "agent/ProgramFollower.h"
#include "desktop/focus/FrontWindowSelection.h"
#include "desktop/focus/FrontWindowSource.h"
#include "profile/ProgramRules.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillet::agent {

void CMyWnd::StartFollowingPrograms()
{
    ProgramFollower::Hooks hooks;
    hooks.slotFor = [this](const FrontWindow& window) { return ProgramSlotFor(window); };
    hooks.send = [this](int slot) { return SendProgramProfile(slot); };
    hooks.activeSlot = [this] { return ActiveNumber(); };
    follower_ = std::make_unique<ProgramFollower>(std::move(hooks), ActiveNumber());

    settleTimer_.setSingleShot(true);
    connect(&settleTimer_, &QTimer::timeout, this, &CMyWnd::SettleFront);

    const platform::FrontWindowChoice choice = platform::ChooseFrontWindowSource();
    auto source = platform::CreateFrontWindowSource(choice, this);
    if (!source) {
        Trace("front window: " + choice.detail.toStdString());
        return;
    }
    connect(source.get(), &platform::FrontWindowSource::frontChanged, this, &CMyWnd::OnFrontChanged);
    if (!source->start()) {
        std::fprintf(stderr, "hid: cannot tell the front window (%s): profiles do not follow programs\n",
                     source->error().toLocal8Bit().constData());
        return;
    }
    frontSourceName_ = choice.name;
    frontSource_ = source.release();
    Trace("front window: " + choice.detail.toStdString());
}

void CMyWnd::OnFrontChanged(const platform::FrontWindowInfo& window)
{
    const FrontWindow front{window.executable.toStdString(), window.instance.toStdString(),
                            window.windowClass.toStdString()};
    const int64_t now = clock_.NowMs();
    const int64_t due = follower_->FrontChanged(front, now);
    settleTimer_.start(static_cast<int>(due - now));
}

void CMyWnd::SettleFront()
{
    const int64_t now = clock_.NowMs();
    if (const auto due = follower_->Settle(now))
        settleTimer_.start(static_cast<int>(std::max<int64_t>(*due - now, 1)));
}

int CMyWnd::ProgramSlotFor(const FrontWindow& window) const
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

bool CMyWnd::SendProgramProfile(int slot)
{
    // As an apply: fresh settings, pointer settings, the profile, the notice; but Active and
    // Current stay as they are.
    const int previous = programSlot_;
    if (!Load())
        return false;
    if (slot < 0 || slot >= copy_.global.profileCount)
        return false;
    programSlot_ = slot == ActiveNumber() ? -1 : slot;
    active_ = loaded_.profiles[static_cast<std::size_t>(slot)];
    if (!commands_->ApplyProfileToDevice(active_)) {
        programSlot_ = previous;
        active_ = loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
        Trace("the mouse did not take the program's profile " + std::to_string(slot));
        return false;
    }
    NoteProfileOnMouse();
    // After the mouse: the desktop's tools may take a while to answer.
    if (MousePresent())
        ApplyWindowsPointerSettings(platform::MouseArrival::Settled);
    Trace("profile " + std::to_string(slot) + " follows the program in front");
    notice_->ShowIfEnabled(settingsPath_, OsdNotice::Event::ProfileApplied, active_, slot);
    return true;
}

void CMyWnd::NoteProfileOnMouse()
{
    if (settingsPath_.empty())
        return;
    const std::string path = ProgramInForcePath(settingsPath_);
    if (programSlot_ < 0) {
        if (std::remove(path.c_str()) != 0 && errno != ENOENT)
            Trace("could not remove " + path + ": " + std::strerror(errno));
        return;
    }
    if (!WriteProgramInForce(path, programSlot_))
        Trace("could not write " + path + ": " + std::strerror(errno));
}

int CMyWnd::RecordedProgramSlot() const
{
    if (settingsPath_.empty())
        return -1;
    const int slot = ReadProgramInForce(ProgramInForcePath(settingsPath_));
    return slot >= 0 && slot < copy_.global.profileCount && slot != ActiveNumber() ? slot : -1;
}

void CMyWnd::KeepRecordedProgramSlot()
{
    // Nothing reached the mouse: it still holds what the record says. A later plug reads it
    // back into that slot and then gives the mouse the active profile.
    programSlot_ = RecordedProgramSlot();
    programLeftByEarlierRun_ = programSlot_ >= 0;
    active_ = loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
}

void CMyWnd::GiveBackActiveProfile()
{
    const int program = programSlot_;
    programSlot_ = -1;
    if (!Load() || !commands_->ApplyProfileToDevice(active_)) {
        programSlot_ = program;
        active_ = loaded_.profiles[static_cast<std::size_t>(EffectiveNumber())];
        Trace("the mouse keeps the program's profile " + std::to_string(program));
        return;
    }
    NoteProfileOnMouse();
    if (follower_)
        follower_->Overridden(ActiveNumber());
    Trace("the active profile is back on the mouse");
}

}  // namespace quillet::agent
