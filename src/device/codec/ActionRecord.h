#pragma once
// The 10-byte record of the button report and the report layouts it lives in.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quillet::device {

// Byte 0: action type (high nibble) and button number (low nibble); bytes 1-3: data;
// 4-6: 0; 7: repeat byte of an event list; 8-9: delay in ms after the record (little-endian).
struct ActionRecord {
    std::array<uint8_t, 10> bytes{};

    uint8_t type() const { return bytes[0] >> 4; }
    uint8_t repeat() const { return bytes[7]; }
    uint16_t delay() const { return static_cast<uint16_t>(bytes[8] | bytes[9] << 8); }
    void setDelay(uint16_t ms)
    {
        bytes[8] = static_cast<uint8_t>(ms);
        bytes[9] = static_cast<uint8_t>(ms >> 8);
    }
    void setButton(int number) { bytes[0] = static_cast<uint8_t>((bytes[0] & 0xF0) | (number & 0x0F)); }

    bool operator==(const ActionRecord&) const = default;
};

inline constexpr std::size_t kRecordBytes = 10;

namespace action {
inline constexpr uint8_t kPress = 0x2;     // mouse-button press
inline constexpr uint8_t kRelease = 0xA;   // mouse-button release
inline constexpr uint8_t kDpi = 0x4;       // DPI step
inline constexpr uint8_t kKeyboard = 0x6;  // keyboard state
inline constexpr uint8_t kSpecial = 0x8;
inline constexpr uint8_t kRecoil = 0xC;    // recoil movement
}  // namespace action

// Report IDs and lengths (lengths include the report-ID byte).
inline constexpr uint8_t kSettingsReportId = 3;
inline constexpr std::size_t kSettingsReportLength = 40;
inline constexpr uint8_t kButtonReportId = 4;
inline constexpr std::size_t kButtonReportLength = 2049;
inline constexpr uint8_t kResetReportId = 6;
inline constexpr std::size_t kResetReportLength = 8;

// Button report: slot pointers count from byte 1, so the record area (byte 49) is pointer 0x30.
inline constexpr std::size_t kRecordAreaOffset = 49;
inline constexpr uint16_t kFirstRecordPointer = 0x30;
inline constexpr uint16_t kNoRecords = 0xFFFF;
inline constexpr std::size_t kMaxRecords = 200;
// The read-back copies at most this much of one button's block (92 records).
inline constexpr std::size_t kMaxBlockBytes = 920;

using SettingsReportBytes = std::array<uint8_t, kSettingsReportLength>;
using ResetReportBytes = std::array<uint8_t, kResetReportLength>;

inline constexpr ResetReportBytes kResetReport{kResetReportId, 0x5A, 0, 0, 0, 0, 0, 0};

}  // namespace quillet::device
