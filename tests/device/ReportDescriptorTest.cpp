#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/deviceio/hid/ReportDescriptor.h"

using namespace quillet::deviceio;

namespace {

std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

struct Case {
    const char* what;
    const char* descriptor;
    std::vector<int> input, output, feature;
    bool complete;
};

}  // namespace

TEST(ReportDescriptor, LengthsPerReportId)
{
    const Case cases[] = {
        {"no report IDs: hidraw delivers the reports without an ID byte", "75 08 95 03 81 02 75 01 95 05 B1 02", {3}, {}, {1}, true},
        {"sizes summed per ID across main items, IDs interleaved",
         "85 02 75 08 95 02 81 02 85 03 95 27 B1 02 85 02 75 01 95 08 81 02", {4}, {}, {40}, true},
        {"input, output and feature of one ID", "85 05 75 08 95 10 81 02 91 02 95 07 B1 02", {17}, {17}, {8}, true},
        {"bit fields round up to whole bytes", "85 01 75 01 95 05 81 02 75 03 95 01 81 01 75 08 95 03 81 06", {5}, {}, {}, true},
        {"push and pop restore size, count and ID",
         "85 03 75 08 95 10 B1 02 A4 85 07 75 10 95 01 B1 02 B4 95 17 B1 02", {}, {}, {40, 3}, true},
        {"long items are skipped", "85 04 FE 02 F0 AA BB 75 08 96 00 08 B1 02", {}, {}, {2049}, true},
        {"four-byte data", "85 04 77 08 00 00 00 97 00 08 00 00 B1 02", {}, {}, {2049}, true},
        {"truncated item keeps what was read", "85 02 75 08 95 03 81 02 96 00", {4}, {}, {}, false},
        {"pop without push stops", "85 02 75 08 95 03 81 02 B4 95 04 81 02", {4}, {}, {}, false},
        {"report ID 0 is invalid", "85 00 75 08 95 03 81 02", {}, {}, {}, false},
        {"truncated long item", "75 08 95 01 81 02 FE 05 01 00", {1}, {}, {}, false},
        {"empty descriptor", "", {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = Hex(c.descriptor);
        const DescriptorSummary s = ParseReportDescriptor(bytes.data(), bytes.size());
        EXPECT_EQ(s.InputLengths(), c.input);
        EXPECT_EQ(s.OutputLengths(), c.output);
        EXPECT_EQ(s.FeatureLengths(), c.feature);
        EXPECT_EQ(s.complete, c.complete) << s.error;
    }
}

TEST(ReportDescriptor, HugeSizesDoNotOverflow)
{
    // Report Size and Count of 0xFFFFFFFF, many times over.
    std::vector<uint8_t> bytes = {0x85, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 100; ++i) bytes.insert(bytes.end(), {0xB1, 0x02});
    const DescriptorSummary s = ParseReportDescriptor(bytes.data(), bytes.size());
    ASSERT_EQ(s.FeatureLengths().size(), 1u);
    EXPECT_GT(s.FeatureLengths()[0], 0);
}
