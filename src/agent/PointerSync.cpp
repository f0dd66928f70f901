#include "agent/PointerSync.h"

#include "agent/AgentTrace.h"
#include "desktop/pointer/PointerBackend.h"
#include "desktop/pointer/PointerValues.h"

#include <utility>

namespace quillet::agent {

PointerSync::PointerSync(std::string recordPath, Backends backends)
    : recordPath_(std::move(recordPath)), backends_(std::move(backends))
{
}

void PointerSync::Apply(const ProfileSettings& profile, platform::MouseArrival arrival)
{
    const platform::PointerValues values = platform::DerivePointerValues(
        profile.doubleClickSpeed, profile.mouseSpeed, profile.mouseEnhance, profile.scrollSpeed, profile.scrollPage);
    if (backends_)
        platform::ApplyPointerValues(backends_().get(), values, recordPath_, arrival);
    else
        platform::ApplyPointerValues(values, recordPath_, arrival);
    // One marker per value (double click, pointer, wheel): the desktop takes all three in the
    // one call above, so they follow each other.
    Trace("RefreshDoubleClickSpeed");
    Trace("RefreshMouseMoveSpeed");
    Trace("RefreshScrollLine");
}

void PointerSync::Restore()
{
    if (recordPath_.empty())
        return;
    const bool restored = backends_ ? platform::RestoreDesktopPointer(backends_().get(), recordPath_)
                                    : platform::RestoreDesktopPointer(recordPath_);
    if (!restored)
        Trace("the desktop's own pointer settings could not be put back yet");
}

platform::PointerOutcome PointerSync::Outcome() const
{
    platform::PointerOutcome outcome;
    if (recordPath_.empty()) {
        outcome.state = "not-taken";
        outcome.detail = "there is no configuration folder to remember the desktop's own values in";
        return outcome;
    }
    return platform::ReadPointerOutcome(recordPath_);
}

}  // namespace quillet::agent
