#include "device/codec/KeyTranslation.h"

#include "keys/KeyTable.h"

namespace quillet::device {

uint8_t RecordUsageOfKey(uint8_t code) { return static_cast<uint8_t>(KeyCodeToUsage(code) & 0xFF); }

uint8_t KeyOfRecordUsage(uint8_t usage) { return UsageToKeyCode(usage); }

}  // namespace quillet::device
