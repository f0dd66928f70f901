// Arbitrary bytes as a HID report descriptor: the parser must stop cleanly on anything.
#include <cstdint>
#include <cstdlib>

#include "platform/deviceio/hid/ReportDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const quillet::deviceio::DescriptorSummary s = quillet::deviceio::ParseReportDescriptor(data, size);
    for (int length : s.FeatureLengths())
        if (length <= 1) std::abort();
    if (s.reports.size() > 256) std::abort();
    return 0;
}
