#pragma once
// Report 4: eight slot pointers and a record area of at most 200 ActionRecords.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "device/codec/ActionRecord.h"
#include "device/codec/EventListCodec.h"
#include "profile/ProfileSettings.h"

namespace quillet::device {

using ButtonReportBytes = std::vector<uint8_t>;  // kButtonReportLength bytes

// The records of one button's function code, with the button number in every record.
// Codes without records give none.
std::vector<ActionRecord> RecordsForButton(const ButtonAssignment& button, int slot);
// The single-record (and 0xA5) codes; every other code that gives records carries an event list.
bool IsEventListFunction(int code);

struct ButtonReportBuild {
    ButtonReportBytes bytes;
    int recordCount = 0;
    // Slots whose records did not fit into the 200-record area: sent without records (the
    // button does nothing on the mouse) rather than cut, so no press goes out without its release.
    std::vector<int> droppedSlots;
};

// Slot 7 (button 8) is always sent as 0xA1.
ButtonReportBuild BuildButtonReport(const ProfileSettings& profile);

struct ButtonReportDecode {
    std::array<ButtonAssignment, kButtonCount> buttons{};  // all zero but what the report sets
    std::vector<PatternUpdate> patternUpdates;             // changed built-in recoil patterns
};

// `report` holds `length` bytes (normally 2049); pointers and blocks outside it read as empty.
// `stored` are the buttons as last loaded from the settings file (for the source numbers).
ButtonReportDecode DecodeButtonReport(const uint8_t* report, std::size_t length,
                                      const std::array<ButtonAssignment, kButtonCount>& stored);

}  // namespace quillet::device
