#pragma once
// The mouse's own 8-bit key codes: display names, the virtual keys the recorder
// reports, and the keyboard usages the agent sends for each code.

#include <cstdint>
#include <span>
#include <string>

namespace quillet {

using DeviceKeyCode = uint8_t;

struct KeyTableRow {
    DeviceKeyCode code;
    const char* name;       // empty when the code has no name
    uint8_t virtualKey;     // 0 when no virtual key leads to the code
    uint16_t usage;         // keyboard usage; 0 = no key
    bool hasUsage;          // false for codes the usage table does not list
};

// Every listed code in ascending order: 0x10..0xA0 (all listed) and the mouse-button
// and Windows-key names 0xF0..0xF7 (without 0xF3).
std::span<const KeyTableRow> KeyTable();

// The name of the low 8 bits of `code`; empty where the table has none.
std::string KeyCodeShortName(int code);

// The code whose row lists `virtualKey`; 0 when none does.
DeviceKeyCode VirtualKeyToKeyCode(int virtualKey);

// The keyboard usage of a code (low 8 bits count); 0 for codes the usage table does not list.
uint16_t KeyCodeToUsage(int code);

// Reverse of KeyCodeToUsage for the usage byte a device record carries: the last listed
// (highest) code with exactly that usage wins, 0 when none has it. Usages above 0xFF are
// never found.
DeviceKeyCode UsageToKeyCode(int usage);

}  // namespace quillet
