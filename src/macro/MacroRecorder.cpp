#include "macro/MacroRecorder.h"

#include <algorithm>
#include <vector>

#include "keys/KeyTable.h"
#include "macro/MacroEventName.h"

namespace quillet {

namespace {

bool IsButtonDown(int m)
{
    return m == hook::LeftDown || m == hook::RightDown || m == hook::MiddleDown || m == hook::ExtraDown;
}

bool IsButtonUp(int m)
{
    return m == hook::LeftUp || m == hook::RightUp || m == hook::MiddleUp || m == hook::ExtraUp;
}

}  // namespace

void MacroRecorder::load(const MacroEventArray& events)
{
    events_ = events;
    count_ = CountEvents(events_);
    // Everything behind the first end marker is not part of the macro.
    std::fill(events_.begin() + count_, events_.end(), MacroEvent{});
    selected_ = -1;
}

void MacroRecorder::startRecording(bool modify)
{
    stopDownAt_ = stopUpAt_ = -1;
    recording_ = true;
    modify_ = modify;
    lastTime_ = 0;
    taken_ = false;
    if (!modify) {
        events_ = {};
        count_ = 0;
        selected_ = -1;
    }
}

void MacroRecorder::stopRecording(int64_t now)
{
    if (recording_ && !modify_) releaseHeld(now);
    recording_ = false;
    modify_ = false;
}

int MacroRecorder::eventLimit() const
{
    return delayMode_ == DelayMode::None ? int(kMaxMacroEvents) : int(kMaxMacroEvents) - 1;
}

void MacroRecorder::appendDelay(int64_t now)
{
    if (lastTime_ == 0) lastTime_ = now;
    int64_t delay = delayMode_ == DelayMode::Real ? now - lastTime_ : fixedDelay_;
    append(event_code::kDelay, uint16_t(std::clamp<int64_t>(delay, 1, kMaxDelay)));
}

void MacroRecorder::releaseHeld(int64_t now)
{
    std::vector<uint8_t> held;
    for (int i = 0; i < count_; ++i) {
        const MacroEvent& e = events_[size_t(i)];
        if (e.code == event_code::kDelay) continue;
        const auto at = std::find(held.begin(), held.end(), e.code);
        if (e.value == 1 && at == held.end()) held.push_back(e.code);
        else if (e.value == 0 && at != held.end()) held.erase(at);
    }
    const bool withDelays = delayMode_ != DelayMode::None;
    for (uint8_t code : held) {
        if (count_ + (withDelays ? 2 : 1) > eventLimit()) break;
        if (withDelays) appendDelay(now);
        append(code, 0);
        lastTime_ = now;
    }
}

int MacroRecorder::CodeOf(int message, int flags, bool* press)
{
    int code = 0;
    bool down = false;
    switch (message) {
    case hook::LeftDown: down = true; [[fallthrough]];
    case hook::LeftUp: code = event_code::kLeftButton; break;
    case hook::RightDown: down = true; [[fallthrough]];
    case hook::RightUp: code = event_code::kRightButton; break;
    case hook::MiddleDown: down = true; [[fallthrough]];
    case hook::MiddleUp: code = event_code::kMiddleButton; break;
    case hook::ExtraDown: down = true; [[fallthrough]];
    case hook::ExtraUp: code = flags == 1 ? event_code::kBackButton : event_code::kForwardButton; break;
    default:
        code = VirtualKeyToKeyCode(message);
        down = (flags & hook::FlagRelease) == 0;
        break;
    }
    if (press) *press = down;
    return code;
}

bool MacroRecorder::stopKeyHeld(int m, int f, int64_t now)
{
    if (m != kStopKey) {
        stopDownAt_ = -1;
        return false;
    }
    const bool release = (f & hook::FlagRelease) != 0;
    if (!release && (stopDownAt_ < 0 || (stopUpAt_ >= 0 && now - stopUpAt_ > kRepeatGapMs))) {
        // A new press (not the press half of an auto-repeat).
        stopDownAt_ = now;
        stopUpAt_ = -1;
        stopStart_ = count_;
        return false;
    }
    if (release) stopUpAt_ = now;
    if (stopDownAt_ < 0 || now - stopDownAt_ < kStopHoldMs || modify_) return false;
    // Held long enough: the key's press (and its delay) were recorded; they go again.
    for (int i = stopStart_; i < count_; ++i) events_[size_t(i)] = {};
    count_ = std::min(count_, stopStart_);
    if (selected_ >= count_) selected_ = count_ - 1;
    stopDownAt_ = -1;
    return true;
}

MacroRecorder::Outcome MacroRecorder::report(int m, int f, int64_t now, bool onRecordButton)
{
    if (!recording_) return Outcome::Ignored;
    if (m == hook::LeftDown && onRecordButton) return Outcome::Ignored;
    if (stopKeyHeld(m, f, now)) return Outcome::StopAsked;
    if (m == lastMessage_ && f == lastFlags_) return Outcome::Ignored;   // auto-repeat
    // A key let go before this recording took anything was held when it began (the Space or
    // Enter that pressed the record or modify button): no part of the macro.
    if (!taken_ && !IsButtonDown(m) && !IsButtonUp(m) && (f & hook::FlagRelease)) return Outcome::Ignored;

    // No key while another key or a button is held; a button's release only after its press.
    const int l = lastMessage_, g = lastFlags_;
    if (IsButtonDown(m)) {
        if (IsButtonDown(l)) return Outcome::Ignored;
    } else if (IsButtonUp(m)) {
        if (l != m - 1) return Outcome::Ignored;
    } else if (!(l == -1 || l == m)) {
        if (g == 0 || g == 1 || (f != 0 && f != 1)) return Outcome::Ignored;
    }

    bool press = false;
    const int code = CodeOf(m, f, &press);

    if (modify_) {
        if (selected_ < 0 || isDelay(selected_)) return Outcome::Ignored;
        if (!modifyGroup(selected_, code)) return Outcome::Ignored;
        taken_ = true;
        return Outcome::Modified;
    }

    const bool withDelays = delayMode_ != DelayMode::None;
    // A held key repeats as release + press of that key at once (the X server's auto-repeat;
    // the pair is not always marked as a repeat). Nobody presses a key again within a few
    // tens of milliseconds of letting it go: the key is still held, so its release is taken back.
    const int repeatEvents = withDelays ? 2 : 1;
    if (!modify_ && press && !IsButtonDown(m) && l == m && (g & hook::FlagRelease) && now - lastTime_ <= kRepeatGapMs &&
        count_ >= repeatEvents + 1 && events_[size_t(count_ - 1)].code == code && events_[size_t(count_ - 1)].value == 0) {
        count_ -= repeatEvents;
        events_[size_t(count_)] = {};
        if (withDelays) events_[size_t(count_ + 1)] = {};
        lastTime_ = timeBeforeLast_;
        lastFlags_ = f;
        selected_ = count_ - 1;
        return Outcome::Recorded;
    }
    if (count_ >= eventLimit()) {
        stopRecording(now);
        return Outcome::LimitReached;
    }
    if (MacroEventName(code).empty()) return Outcome::Ignored;

    if (IsButtonDown(m)) f = 1;
    else if (IsButtonUp(m)) f = 0x81;

    if (count_ >= 1 && withDelays) appendDelay(now);
    append(uint8_t(code), press ? 1 : 0);
    timeBeforeLast_ = lastTime_;
    lastTime_ = now;
    lastFlags_ = f;
    lastMessage_ = m;
    selected_ = count_ - 1;
    taken_ = true;
    return Outcome::Recorded;
}

void MacroRecorder::append(uint8_t code, uint16_t value)
{
    if (count_ >= int(kMaxMacroEvents)) return;
    events_[size_t(count_++)] = MacroEvent{code, 0, value};
}

bool MacroRecorder::isDelay(int row) const
{
    return row >= 0 && row < count_ && events_[size_t(row)].code == event_code::kDelay;
}

MacroRecorder::Group MacroRecorder::groupOf(int row) const
{
    if (row < 0 || row >= count_) return {};
    const MacroEvent& e = events_[size_t(row)];
    Group g;
    if (e.code == event_code::kDelay) {
        g.size = 4;
        const int before = row > 0 ? events_[size_t(row - 1)].value : -1;
        g.start = before == 1 ? row - 1 : before == 0 ? row - 3 : 0;
    } else if (e.value == 1) {
        g.start = row;
        g.size = isDelay(row + 1) ? 4 : 2;
    } else if (e.value == 0) {
        const bool delays = isDelay(row - 1);
        g.size = delays ? 4 : 2;
        g.start = row - (delays ? 2 : 1);
    } else {
        g.start = 0;
        g.size = 4;
    }
    // Macros from files need not follow the recorded layout: never point before the first event.
    g.start = std::max(g.start, 0);
    return g;
}

bool MacroRecorder::modifyGroup(int row, int code)
{
    const Group g = groupOf(row);
    if (!g.valid() || MacroEventName(code).empty()) return false;
    const int release = g.start + (g.size == 4 ? 2 : 1);
    if (release >= count_) return false;
    events_[size_t(g.start)] = MacroEvent{uint8_t(code), 0, 1};
    events_[size_t(release)] = MacroEvent{uint8_t(code), 0, 0};
    return true;
}

bool MacroRecorder::deleteGroup(int row)
{
    const Group g = groupOf(row);
    if (!g.valid()) return false;
    const int n = std::min(g.size, count_ - g.start);
    std::copy(events_.begin() + g.start + n, events_.begin() + count_, events_.begin() + g.start);
    std::fill(events_.begin() + count_ - n, events_.begin() + count_, MacroEvent{});
    count_ -= n;
    selected_ = count_ == 0 ? -1 : std::min(g.start, count_ - 1);
    return true;
}

bool MacroRecorder::swapGroups(int upper, int lower, int size)
{
    // The group that moves up ends the recording without its trailing delay: give it one.
    const bool addDelay = size == 4 && lower + 3 == count_ && count_ < int(kMaxMacroEvents);
    const int available = count_ + (addDelay ? 1 : 0);
    if (upper < 0 || lower != upper + size || lower + size > available) return false;
    if (addDelay) append(event_code::kDelay, kMovedGroupDelay);
    std::swap_ranges(events_.begin() + upper, events_.begin() + lower, events_.begin() + lower);
    return true;
}

int MacroRecorder::moveUp(int row)
{
    if (row <= 3 || row >= count_) return -1;
    const Group g = groupOf(row);
    if (!g.valid() || g.start < g.size) return -1;
    if (!swapGroups(g.start - g.size, g.start, g.size)) return -1;
    selected_ = g.start - g.size;
    return selected_;
}

int MacroRecorder::moveDown(int row)
{
    const int limit = count_ - (isDelay(count_ - 1) ? 4 : 3);
    if (row < 0 || row >= limit) return -1;
    const Group g = groupOf(row);
    if (!g.valid()) return -1;
    if (!swapGroups(g.start, g.start + g.size, g.size)) return -1;
    selected_ = g.start + g.size;
    return selected_;
}

bool MacroRecorder::setDelay(int row, int ms)
{
    if (!isDelay(row)) return false;
    events_[size_t(row)].value = uint16_t(std::clamp(ms, 1, kMaxDelay));
    return true;
}

}  // namespace quillet
