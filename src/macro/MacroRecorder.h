#pragma once
// The macro editor's model: turns hook reports into events while recording, and edits the
// recorded events in groups (press, optional delay, release, optional delay).
#include <cstdint>
#include "events/MacroEvent.h"
#include "macro/trapline/Trapline.h"

namespace quillet {

// Hook reports: keyboard (wParam = virtual key, lParam = flags) and mouse buttons
// (wParam = the button message, lParam = the extended button's number).
namespace hook {
inline constexpr uint32_t MsgKey = trapline::kKeyMessage;
inline constexpr uint32_t MsgMouse = trapline::kMouseMessage;
inline constexpr int FlagExtended = 0x01;
inline constexpr int FlagRelease = 0x80;
inline constexpr int LeftDown = 0x201, LeftUp = 0x202;
inline constexpr int RightDown = 0x204, RightUp = 0x205;
inline constexpr int MiddleDown = 0x207, MiddleUp = 0x208;
inline constexpr int ExtraDown = 0x20B, ExtraUp = 0x20C;
}  // namespace hook

class MacroRecorder {
public:
    enum class DelayMode { Real = 0, Fixed = 1, None = 2 };
    // StopAsked: the stop key was held long enough; what it recorded is taken back and the
    // recording is to end (as a click of the record button ends it).
    enum class Outcome { Ignored, Recorded, Modified, LimitReached, StopAsked };
    // Held this long, Escape stops a recording from the keyboard and is no part of the macro
    // (a tap of it is recorded as any key).
    static constexpr int kStopKey = 0x1B;
    static constexpr int64_t kStopHoldMs = 1000;
    static constexpr int kMaxDelay = 12750;
    static constexpr int kMovedGroupDelay = 50;

    struct Group {
        int start = -1;
        int size = 0;   // 4 with delays, 2 without
        bool valid() const { return start >= 0 && size > 0; }
    };

    void load(const MacroEventArray& events);
    const MacroEventArray& events() const { return events_; }
    int count() const { return count_; }

    void setDelayMode(DelayMode mode) { delayMode_ = mode; }
    DelayMode delayMode() const { return delayMode_; }
    // The fixed delay edit's value, read when a report arrives in the fixed mode.
    void setFixedDelay(int ms) { fixedDelay_ = ms; }

    // Recording clears the events unless it starts in modify mode.
    void startRecording(bool modify);
    // Ends recording at `now`; keys and buttons still held get their release, so that the
    // macro never leaves one held down (when the events leave room for it).
    void stopRecording(int64_t now = 0);
    bool recording() const { return recording_; }
    bool modifyMode() const { return modify_; }

    int selected() const { return selected_; }
    void select(int row) { selected_ = (row >= 0 && row < count_) ? row : -1; }

    // One hook report at `now` (milliseconds). onRecordButton: the pointer is over the
    // record button (its own click is never recorded).
    Outcome report(int message, int flags, int64_t now, bool onRecordButton);

    // The group of the event at `row`, kept inside the events.
    Group groupOf(int row) const;
    // Replaces the code of the selected group's press and release; false when nothing changed.
    bool modifyGroup(int row, int code);
    bool deleteGroup(int row);
    // Swap the group of `row` with its neighbour; the new selection, or -1 when nothing moved.
    int moveUp(int row);
    int moveDown(int row);
    // A delay's new value, brought into 1..12750.
    bool setDelay(int row, int ms);

    bool isDelay(int row) const;

    // The event code a hook report stands for (0 for none) and whether it is a press.
    static int CodeOf(int message, int flags, bool* press);

private:
    void append(uint8_t code, uint16_t value);
    int eventLimit() const;
    void appendDelay(int64_t now);
    void releaseHeld(int64_t now);
    bool swapGroups(int upper, int lower, int size);
    // Follows the stop key; true when it has been held long enough (its events taken back).
    bool stopKeyHeld(int message, int flags, int64_t now);

    MacroEventArray events_{};
    int count_ = 0;
    DelayMode delayMode_ = DelayMode::Real;
    int fixedDelay_ = 50;
    bool recording_ = false;
    bool taken_ = false;   // this recording took an event (a release before that is ignored)
    bool modify_ = false;
    int lastMessage_ = -1;
    int lastFlags_ = -1;
    static constexpr int64_t kRepeatGapMs = 30;
    int64_t lastTime_ = 0;
    int64_t timeBeforeLast_ = 0;   // lastTime_ as it was before the last event
    int selected_ = -1;
    int64_t stopDownAt_ = -1;   // when the stop key went down (-1: it is not held)
    int64_t stopUpAt_ = -1;     // its last release (a repeat's release is followed by a press)
    int stopStart_ = 0;         // the event count before its press
};

}  // namespace quillet
