#pragma once
// Report descriptor summary: per report ID, how long its input, output and feature reports are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillet::deviceio {

struct ReportLengths {
    uint8_t id = 0;            // 0 when the descriptor uses no report IDs
    uint64_t inputBits = 0;    // Report Size x Report Count summed over the ID's main items
    uint64_t outputBits = 0;
    uint64_t featureBits = 0;

    // Byte lengths as hidraw delivers the reports: with the leading report-ID byte when the
    // descriptor numbers its reports, without one when it does not (0 when the ID has no such
    // report).
    int InputLength() const { return LengthOf(inputBits, id != 0); }
    int OutputLength() const { return LengthOf(outputBits, id != 0); }
    int FeatureLength() const { return LengthOf(featureBits, id != 0); }
    static int LengthOf(uint64_t bits, bool numbered = true);
};

struct DescriptorSummary {
    std::vector<ReportLengths> reports;  // in order of first appearance
    bool complete = true;                // false when parsing stopped at a malformed item
    std::string error;                   // why it stopped

    bool HasInputLength(int length) const;
    bool HasFeatureLength(int length) const;
    std::vector<int> InputLengths() const;
    std::vector<int> OutputLengths() const;
    std::vector<int> FeatureLengths() const;
};

// Walks short and long items; keeps what it could read before a malformed item.
DescriptorSummary ParseReportDescriptor(const uint8_t* data, std::size_t size);

}  // namespace quillet::deviceio
