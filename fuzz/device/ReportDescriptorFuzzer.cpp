// Arbitrary bytes as a HID report descriptor: the parser must stop cleanly on anything.
#include <cstdint>
#include <cstdlib>

#include "platform/deviceio/hid/ReportDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const quillet::deviceio::DescriptorSummary s = quillet::deviceio::ParseReportDescriptor(data, size);
    // A report that has data is at least one byte long, plus the ID byte when it is numbered.
    for (const quillet::deviceio::ReportLengths& r : s.reports) {
        const int least = r.id != 0 ? 2 : 1;
        if (r.featureBits != 0 && r.FeatureLength() < least) std::abort();
        if (r.inputBits != 0 && r.InputLength() < least) std::abort();
    }
    if (s.reports.size() > 256) std::abort();
    return 0;
}
