#pragma once
// One desktop's way of taking pointer values. Each desktop has a small backend behind this
// interface; the one in use is chosen at run time (MakePointerBackend).

#include <string>
#include <utility>
#include <vector>

#include "desktop/pointer/PointerValues.h"

namespace quillet::platform {

// Named values in a backend's own terms, kept in the record while the desktop holds ours.
// An empty value means "was not set": giving it back removes the setting again.
using PointerSettings = std::vector<std::pair<std::string, std::string>>;

class PointerBackend {
public:
    virtual ~PointerBackend() = default;

    // The record's name of this desktop ("gnome", "kwin", "sway", ...).
    virtual std::string Name() const = 0;
    // What this desktop cannot take from a profile, for people ("" when it takes everything).
    virtual std::string CannotSet() const = 0;
    // Whether the settings go to our mouse alone (otherwise to every mouse).
    virtual bool PerDevice() const = 0;

    // The desktop's current values of everything Apply changes.
    virtual bool Read(PointerSettings& own, std::string& error) = 0;
    virtual bool Apply(const PointerValues& values, std::string& error) = 0;
    // Gives back what Read returned, also when our mouse has gone meanwhile.
    virtual bool Restore(const PointerSettings& own, std::string& error) = 0;

    // A desktop with settings for every mouse besides our mouse's own: those are read and
    // applied whatever the desktop's device list says (nullptr: no such part). Their names
    // in the record carry the prefix "global.".
    virtual PointerBackend* GlobalPart() { return nullptr; }
    // The part that looks for our mouse (the backend itself unless it has two parts).
    virtual PointerBackend* DevicePart() { return this; }

    // Whether the last Read or Apply failed because the desktop lists no device of our mouse
    // (it may list it later) rather than because the desktop refused.
    bool MissedDevice() const { return missedDevice_; }

    // What the desktop keeps from us although the last Apply gave it the rest (a setting the
    // administrator locked, say), for people; "" when nothing.
    const std::string& Note() const { return note_; }

protected:
    void NoteDeviceListed(bool listed) const { missedDevice_ = !listed; }
    void SetNote(std::string note) const { note_ = std::move(note); }

private:
    mutable bool missedDevice_ = false;
    mutable std::string note_;
};

}  // namespace quillet::platform
