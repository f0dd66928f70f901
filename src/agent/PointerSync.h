#pragma once
// The profile's pointer settings on the desktop while the mouse is attached; the desktop's own
// values come back when it goes. What was applied is kept in the pointer record.

#include "desktop/pointer/DesktopPointer.h"
#include "profile/ProfileSettings.h"

#include <functional>
#include <memory>
#include <string>

namespace quillet::platform { class PointerBackend; }

namespace quillet::agent {

class PointerSync {
public:
    // The desktop's backend for one apply or restore; empty: the desktop's own, found each time.
    using Backends = std::function<std::unique_ptr<platform::PointerBackend>()>;

    // recordPath empty (no configuration folder): the desktop is left alone, for its own
    // values could not be given back.
    explicit PointerSync(std::string recordPath = {}, Backends backends = {});
    void SetRecordPath(std::string recordPath) { recordPath_ = std::move(recordPath); }

    void Apply(const ProfileSettings& profile, platform::MouseArrival arrival);
    void Restore();
    // What became of the values last (the record's account).
    platform::PointerOutcome Outcome() const;

private:
    std::string recordPath_;
    Backends backends_;
};

}  // namespace quillet::agent
