// Reads arbitrary bytes back as a button report, then sends the result again: neither side
// may read or write outside its buffers, and the rebuilt report keeps its fixed size.
#include <cstdint>
#include <cstdlib>

#include "device/codec/ButtonReport.h"
#include "device/codec/EventListCodec.h"

using namespace quillet;
using namespace quillet::device;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 2 * kButtonReportLength) return 0;
    std::array<ButtonAssignment, kButtonCount> stored{};
    for (int s = 0; s < kButtonCount; ++s) stored[static_cast<std::size_t>(s)] = FactoryButton(s);

    const ButtonReportDecode decoded = DecodeButtonReport(data, size, stored);
    ProfileSettings profile = ProfileSettings::Defaults();
    profile.buttons = decoded.buttons;
    for (const ButtonAssignment& b : decoded.buttons)
        if (b.eventCount > kMaxMacroEvents) std::abort();
    const ButtonReportBuild build = BuildButtonReport(profile);
    if (build.bytes.size() != kButtonReportLength || build.recordCount > static_cast<int>(kMaxRecords)) std::abort();

    // The event-list decoder on its own, with the input as one block.
    ButtonAssignment one;
    DecodeEventList(data, size, 0, stored[0], one);
    if (EncodeEventList(one).size() > kMaxMacroEvents) std::abort();
    return 0;
}
