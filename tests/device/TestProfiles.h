#pragma once
// Small helpers to build button assignments and read hex in the device tests.

#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "profile/ButtonAssignment.h"

namespace quillet::test {

inline std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// An assignment with the given function and (code, value) events.
inline ButtonAssignment Assignment(int slot, uint8_t function,
                                   std::initializer_list<std::pair<uint8_t, uint16_t>> events,
                                   int repeatType = 0, int repeatCount = 0, int32_t source = -1)
{
    ButtonAssignment b;
    b.button = static_cast<uint8_t>(slot + 1);
    b.function = function;
    std::size_t i = 0;
    for (const auto& [code, value] : events) b.events[i++] = MacroEvent{code, 0, value};
    b.eventCount = static_cast<uint8_t>(i);
    b.repeatType = static_cast<uint8_t>(repeatType);
    b.repeatCount = static_cast<uint8_t>(repeatCount);
    b.source = source;
    return b;
}

// The events of a recoil pattern with one bullet per (x, |y|) step, clicking with `click`.
inline ButtonAssignment Pattern(int slot, uint8_t click, std::initializer_list<std::pair<int, int>> steps,
                                uint16_t interval = 40, int32_t source = -1)
{
    ButtonAssignment b;
    b.button = static_cast<uint8_t>(slot + 1);
    b.function = fn::kRecoil;
    std::size_t i = 0;
    for (const auto& [x, y] : steps) {
        b.events[i++] = {click, 0, 1};
        b.events[i++] = {255, 0, 1};
        b.events[i++] = {click, 0, 0};
        b.events[i++] = {255, 0, interval};
        b.events[i++] = {12, 0, static_cast<uint16_t>((x + 50) << 8 | y)};
    }
    b.eventCount = static_cast<uint8_t>(i);
    b.source = source;
    return b;
}

}  // namespace quillet::test
