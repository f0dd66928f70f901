#include "device/codec/ButtonReport.h"

#include <algorithm>
#include <cstring>

namespace quillet::device {

namespace {

// One record per code: type and data bytes; plain mouse-button records carry delay FF FF.
struct SingleRecordCode {
    uint8_t code;
    uint8_t type;
    uint8_t b1, b2, b3;
};

constexpr SingleRecordCode kSingleRecordCodes[] = {
    {0xA0, action::kPress, 0x01, 0, 0},    {0xA1, action::kPress, 0x02, 0, 0},
    {0xA2, action::kPress, 0x04, 0, 0},    {0xA3, action::kPress, 0x08, 0, 0},
    {0xA4, action::kPress, 0x10, 0, 0},
    {0xC0, action::kKeyboard, 0x01, 0x06, 0}, {0xC1, action::kKeyboard, 0x01, 0x19, 0},
    {0xC2, action::kKeyboard, 0x01, 0x1B, 0}, {0xC3, action::kKeyboard, 0x01, 0x04, 0},
    {0xC4, action::kKeyboard, 0x01, 0x09, 0}, {0xC5, action::kKeyboard, 0x01, 0x11, 0},
    {0xC6, action::kKeyboard, 0x01, 0x13, 0}, {0xC7, action::kKeyboard, 0x01, 0x16, 0},
    {0xC8, action::kKeyboard, 0x01, 0x1D, 0}, {0xC9, action::kSpecial, 0x00, 0x00, 0x02},
    {0xCA, action::kKeyboard, 0x08, 0x00, 0},
    {0xD0, action::kDpi, 0x01, 0, 0},      {0xD1, action::kDpi, 0x02, 0, 0},
    {0xD2, action::kDpi, 0x00, 0, 0},
    {0xD3, action::kKeyboard, 0x04, 0x2B, 0}, {0xD4, action::kKeyboard, 0x04, 0x3D, 0},
    {0xD5, action::kKeyboard, 0x08, 0x08, 0}, {0xD6, action::kKeyboard, 0x08, 0x07, 0},
    {0xD7, action::kKeyboard, 0x08, 0x0F, 0},
    {0xE0, action::kSpecial, 0x08, 0, 0},  {0xE1, action::kSpecial, 0x04, 0, 0},
    {0xE2, action::kSpecial, 0x01, 0, 0},  {0xE3, action::kSpecial, 0x02, 0, 0},
    {0xE4, action::kSpecial, 0x40, 0, 0},  {0xE5, action::kSpecial, 0x80, 0, 0},
    {0xE6, action::kSpecial, 0x10, 0, 0},
};

constexpr uint8_t kDoubleClick = 0xA5;
constexpr uint16_t kDoubleClickDelay = 65;
constexpr uint16_t kPointerLimit = 0x801;
constexpr uint16_t kNoRecordsRead = 0xFF;

const SingleRecordCode* FindCode(int code)
{
    for (const SingleRecordCode& c : kSingleRecordCodes)
        if (c.code == code) return &c;
    return nullptr;
}

// Which code a lone record stands for; 0 when none.
uint8_t MatchSingleRecord(const uint8_t* r)
{
    const uint8_t type = r[0] >> 4;
    if (type == action::kSpecial && r[2] == 0 && r[3] == 2) return 0xC9;
    for (const SingleRecordCode& c : kSingleRecordCodes) {
        if (c.type != type || c.code == 0xC9) continue;
        const bool match = type == action::kKeyboard ? (c.b1 == r[1] && c.b2 == r[2]) : c.b1 == r[1];
        if (match) return c.code;
    }
    return 0;
}

}  // namespace

bool IsEventListFunction(int code)
{
    return code == fn::kMacro || code == fn::kRecoil || (code >= fn::kOneKeyFirst && code <= fn::kOneKeyLast);
}

std::vector<ActionRecord> RecordsForButton(const ButtonAssignment& button, int slot)
{
    const int n = slot + 1;
    const int code = slot == kButtonCount - 1 ? 0xA1 : button.function;
    std::vector<ActionRecord> records;
    if (const SingleRecordCode* c = FindCode(code)) {
        ActionRecord r;
        r.bytes = {static_cast<uint8_t>(c->type << 4), c->b1, c->b2, c->b3};
        if (c->type == action::kPress) r.setDelay(0xFFFF);
        records.push_back(r);
    } else if (code == kDoubleClick) {
        for (uint8_t type : {action::kPress, action::kRelease, action::kPress, action::kRelease}) {
            ActionRecord r;
            r.bytes[0] = static_cast<uint8_t>(type << 4);
            r.bytes[1] = 0x01;
            r.setDelay(kDoubleClickDelay);
            records.push_back(r);
        }
    } else if (IsEventListFunction(code)) {
        records = EncodeEventList(button);
    }
    for (ActionRecord& r : records) r.setButton(n);
    return records;
}

ButtonReportBuild BuildButtonReport(const ProfileSettings& profile)
{
    ButtonReportBuild out;
    out.bytes.assign(kButtonReportLength, 0);
    out.bytes[0] = kButtonReportId;
    std::size_t used = 0;  // records placed so far
    for (int s = 0; s < kButtonCount; ++s) {
        const std::vector<ActionRecord> records = RecordsForButton(profile.buttons[static_cast<std::size_t>(s)], s);
        uint16_t pointer = kNoRecords;
        if (!records.empty() && used + records.size() > kMaxRecords) {
            out.droppedSlots.push_back(s);
        } else if (!records.empty()) {
            pointer = static_cast<uint16_t>(kFirstRecordPointer + used * kRecordBytes);
            for (const ActionRecord& r : records) {
                std::memcpy(&out.bytes[kRecordAreaOffset + used * kRecordBytes], r.bytes.data(), kRecordBytes);
                ++used;
            }
        }
        out.bytes[1 + 2 * static_cast<std::size_t>(s)] = static_cast<uint8_t>(pointer);
        out.bytes[2 + 2 * static_cast<std::size_t>(s)] = static_cast<uint8_t>(pointer >> 8);
    }
    out.recordCount = static_cast<int>(used);
    return out;
}

ButtonReportDecode DecodeButtonReport(const uint8_t* report, std::size_t length,
                                      const std::array<ButtonAssignment, kButtonCount>& stored)
{
    ButtonReportDecode out;
    for (ButtonAssignment& b : out.buttons) {
        b = ButtonAssignment{};
        b.source = 0;  // the read-back starts from all-zero records
    }
    if (!report) length = 0;
    const auto byteAt = [&](std::size_t i) -> uint8_t { return i < length ? report[i] : 0; };

    std::array<uint16_t, kButtonCount> pointers{};
    for (std::size_t s = 0; s < kButtonCount; ++s) {
        uint16_t p = static_cast<uint16_t>(byteAt(1 + 2 * s) | byteAt(2 + 2 * s) << 8);
        if (p > kPointerLimit) p &= 0xFF;
        pointers[s] = p;
    }
    // A slot's block runs to the next slot that has records, when that one starts later.
    std::array<std::size_t, kButtonCount> lengths{};
    for (std::size_t s = 0; s < kButtonCount; ++s) {
        if (pointers[s] == kNoRecordsRead) continue;
        lengths[s] = kRecordBytes;
        for (std::size_t next = s + 1; next < kButtonCount; ++next) {
            if (pointers[next] == kNoRecordsRead) continue;
            if (pointers[next] > pointers[s]) lengths[s] = pointers[next] - pointers[s];
            break;
        }
    }

    for (std::size_t s = 0; s < kButtonCount; ++s) {
        ButtonAssignment& b = out.buttons[s];
        const std::size_t blockLength = std::min(lengths[s], kMaxBlockBytes);
        // Bytes past the end of the report read as 0.
        std::array<uint8_t, kMaxBlockBytes> block{};
        const std::size_t start = static_cast<std::size_t>(pointers[s]) + 1;
        for (std::size_t i = 0; i < blockLength; ++i) block[i] = byteAt(start + i);
        const bool inside = start < length;

        if (blockLength == 0 || !inside) {
            b.function = fn::kDisabled;
        } else if (block[7] != 0) {
            if (auto update = DecodeEventList(block.data(), blockLength, static_cast<int>(s), stored[s], b))
                out.patternUpdates.push_back(*update);
        } else if (blockLength == 4 * kRecordBytes) {
            b.function = kDoubleClick;
        } else if (blockLength != kRecordBytes) {
            b.function = fn::kDisabled;
        } else {
            b.function = MatchSingleRecord(block.data());
        }
    }
    return out;
}

}  // namespace quillet::device
