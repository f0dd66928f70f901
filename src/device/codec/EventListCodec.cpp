#include "device/codec/EventListCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "device/codec/KeyTranslation.h"

namespace quillet::device {

namespace {

constexpr std::size_t kMaxBlockRecords = kMaxBlockBytes / kRecordBytes;
constexpr int kFirstPresetClickCode = 2;  // presets 0..7 click with codes 2..9
constexpr int kPresetCount = 8;

bool IsMouseButtonCode(uint8_t code)
{
    return code == 1 || code == 2 || code == 4 || code == 8 || code == 16;
}

ActionRecord Record(uint8_t type, uint8_t b1 = 0, uint8_t b2 = 0, uint8_t b3 = 0)
{
    ActionRecord r;
    r.bytes[0] = static_cast<uint8_t>(type << 4);
    r.bytes[1] = b1;
    r.bytes[2] = b2;
    r.bytes[3] = b3;
    return r;
}

ActionRecord MacroRecordFor(const MacroEvent& ev, const ActionRecord* prev)
{
    const bool press = ev.value & 1;
    if (IsMouseButtonCode(ev.code))
        return press ? Record(action::kPress, ev.code) : Record(action::kRelease, prev ? prev->bytes[1] : 0);
    return Record(action::kKeyboard, 0, press ? RecordUsageOfKey(ev.code) : 0);
}

ActionRecord RecoilRecordFor(const MacroEvent& ev, const ActionRecord* prev, uint8_t p)
{
    const uint8_t prev1 = prev ? prev->bytes[1] : 0;
    if (ev.code >= 1 && ev.code <= 11)
        return ev.value ? Record(action::kPress, 0x01) : Record(action::kRelease, prev1);
    if (ev.code == event_code::kRecoilMove) {
        // Every movement is a movement, value 0 too: that is x = -50, y = 0 (fully left), and
        // a release in its place would lose the bullet and read back as a macro.
        // High byte holds x + 50; the record carries x as a signed byte.
        return Record(action::kRecoil, static_cast<uint8_t>((ev.value >> 8) - 50),
                      static_cast<uint8_t>(ev.value & 0xFF), p);
    }
    return Record(action::kKeyboard);
}

uint8_t OneKeyFunction(uint8_t firstCode)
{
    switch (firstCode) {
    case 0x36: return 0xAC;
    case 0x38: return 0xAD;
    case 0x2C: return 0xAE;
    case 0x49: return 0xAF;
    case 0x41: return 0xB0;
    case 0x39: return 0xB1;
    case 0x31: return 0xB2;
    default: return 0;
    }
}

}  // namespace

uint8_t RepeatByte(int repeatType, int repeatCount)
{
    // A type outside 0..3 would give 0 (or another type's byte), which reads back as a
    // single-record function; such a type is sent as type 0.
    if (repeatType < 0 || repeatType > 3) repeatType = 0;
    const int count = std::clamp(repeatCount, 1, 15);
    return static_cast<uint8_t>(repeatType == 1 ? 0x20 + count : (repeatType + 1) * 16);
}

std::vector<ActionRecord> EncodeEventList(const ButtonAssignment& button)
{
    const bool recoil = button.function == fn::kRecoil;
    const uint8_t first = button.events[0].code;
    const uint8_t p = recoil && first > 1 ? static_cast<uint8_t>(first - 1) : 0;

    std::vector<ActionRecord> records;
    for (std::size_t i = 0; i < kMaxMacroEvents; ++i) {
        const MacroEvent& ev = button.events[i];
        if (ev.code == event_code::kEnd) break;
        if (ev.code == event_code::kDelay && i > 0) {
            records.back().setDelay(ev.value);
            continue;
        }
        const ActionRecord* prev = records.empty() ? nullptr : &records.back();
        records.push_back(recoil ? RecoilRecordFor(ev, prev, p) : MacroRecordFor(ev, prev));
    }
    const uint8_t t = RepeatByte(button.repeatType, button.repeatCount);
    for (ActionRecord& r : records) r.bytes[7] = t;
    return records;
}

bool SameEventList(const ButtonAssignment& a, const ButtonAssignment& b)
{
    if (a.function != b.function || a.eventCount != b.eventCount) return false;
    for (std::size_t i = 0; i < kMaxMacroEvents; ++i) {
        const MacroEvent& x = a.events[i];
        const MacroEvent& y = b.events[i];
        if (x.code == event_code::kDelay || y.code == event_code::kDelay) continue;
        if (x.code != y.code || x.value != y.value) return false;
    }
    return true;
}

std::optional<PatternUpdate> DecodeEventList(const uint8_t* block, std::size_t length, int slot,
                                             const ButtonAssignment& stored, ButtonAssignment& out)
{
    // Work on a zero-padded copy of whole records, at most 92 of them.
    std::array<uint8_t, kMaxBlockBytes> buf{};
    const std::size_t bytes = block ? std::min(length, kMaxBlockBytes) : 0;
    if (bytes) std::memcpy(buf.data(), block, bytes);
    const std::size_t recordCount = std::max<std::size_t>(1, std::min((bytes + 9) / 10, kMaxBlockRecords));
    const auto rec = [&](std::size_t i) { return &buf[i * kRecordBytes]; };

    out = ButtonAssignment{};
    out.source = 0;
    const bool recoil = recordCount >= 3 && (rec(2)[0] >> 4) == action::kRecoil;

    const uint8_t t = rec(0)[7];
    out.repeatType = static_cast<uint8_t>(std::clamp(t / 16 - 1, 0, 3));
    out.repeatCount = static_cast<uint8_t>(t % 16);

    MacroEventArray& ev = out.events;
    std::size_t n = 0;
    const auto push = [&](uint8_t code, uint16_t value) {
        if (n < kMaxMacroEvents) ev[n++] = MacroEvent{code, 0, value};
    };
    uint8_t p = 0;
    for (std::size_t i = 0; i < recordCount; ++i) {
        const uint8_t* r = rec(i);
        const uint8_t type = r[0] >> 4;
        const uint16_t delay = static_cast<uint16_t>(r[8] | r[9] << 8);
        if (type == action::kPress && r[1]) {
            push(r[1], 1);
        } else if (recoil && type == action::kRecoil) {
            push(event_code::kRecoilMove, static_cast<uint16_t>(((r[1] + 50) & 0xFF) << 8 | r[2]));
            p = r[3];
        } else if (recoil && type == action::kRelease && r[1]) {
            push(r[1], 0);
        } else {
            const uint8_t code = r[2] ? KeyOfRecordUsage(r[2]) : 0;
            if (code) {
                push(code, 1);
            } else if (n > 0) {
                // No code of its own: it releases what the events before it pressed.
                uint8_t released;
                if (delay) released = n >= 2 ? ev[n - 2].code : 0;
                else released = ev[n - 1].code != event_code::kDelay ? ev[n - 1].code : (n >= 2 ? ev[n - 2].code : 0);
                if (released != event_code::kEnd && released != event_code::kDelay) push(released, 0);
            }
        }
        if (delay > 0) push(event_code::kDelay, delay);
    }
    if (recoil && p != 0 && p < 0xFE) {
        for (std::size_t i = 0; i < n; ++i)
            if (ev[i].code == 1) ev[i].code = static_cast<uint8_t>(1 + p);
    }

    out.eventCount = static_cast<uint8_t>(n);
    out.button = static_cast<uint8_t>(slot + 1);
    out.function = recoil ? fn::kRecoil : fn::kMacro;
    if (!recoil && n == 3 && ev[1].value == 30) {
        if (const uint8_t code = OneKeyFunction(ev[0].code)) out.function = code;
    }

    if (SameEventList(out, stored)) {
        out.source = stored.source;
        return std::nullopt;
    }
    const uint8_t c = ev[0].code;
    if (!recoil || c <= 1) {
        out.source = -1;
        return std::nullopt;
    }
    // Only the presets' click codes name a built-in pattern; any other code would point at a
    // user's pattern, which a read-back must not overwrite.
    if (c - kFirstPresetClickCode >= kPresetCount) {
        out.source = stored.source;
        return std::nullopt;
    }
    // The device's pattern replaces that preset in the store, so the button names the preset:
    // keeping another number would send a different pattern at the next apply.
    PatternUpdate update;
    update.number = c - kFirstPresetClickCode;
    out.source = update.number;
    update.events = ev;
    update.movementCount = static_cast<int>(
        std::count_if(ev.begin(), ev.end(), [](const MacroEvent& e) { return e.code == event_code::kRecoilMove; }));
    return update;
}

}  // namespace quillet::device
