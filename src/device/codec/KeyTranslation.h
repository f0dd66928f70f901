#pragma once
// Key code <-> keyboard usage as a record carries it (one byte).

#include <cstdint>

namespace quillet::device {

// The low byte of the code's usage; 0 when the code has none.
uint8_t RecordUsageOfKey(uint8_t code);
// The code that a record's usage byte stands for; 0 when no code has it.
uint8_t KeyOfRecordUsage(uint8_t usage);

}  // namespace quillet::device
