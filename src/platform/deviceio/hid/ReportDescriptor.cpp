#include "platform/deviceio/hid/ReportDescriptor.h"

#include <algorithm>

namespace quillet::deviceio {

namespace {

// Lengths beyond this cannot be real reports; they are clamped so the sums never overflow.
constexpr uint64_t kMaxBits = uint64_t{1} << 40;
constexpr std::size_t kMaxPushDepth = 64;
constexpr std::size_t kMaxReportIds = 256;

struct GlobalState {
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

enum : uint8_t { kTypeMain = 0, kTypeGlobal = 1, kTypeLocal = 2 };
enum : uint8_t { kMainInput = 0x8, kMainOutput = 0x9, kMainFeature = 0xB };
enum : uint8_t { kGlobalReportSize = 0x7, kGlobalReportId = 0x8, kGlobalReportCount = 0x9,
                 kGlobalPush = 0xA, kGlobalPop = 0xB };

ReportLengths& EntryFor(std::vector<ReportLengths>& reports, uint8_t id)
{
    for (ReportLengths& r : reports)
        if (r.id == id) return r;
    reports.push_back(ReportLengths{id, 0, 0, 0});
    return reports.back();
}

std::vector<int> Collect(const DescriptorSummary& s, int (ReportLengths::*length)() const)
{
    std::vector<int> out;
    for (const ReportLengths& r : s.reports) {
        const int len = (r.*length)();
        if (len > 0) out.push_back(len);
    }
    return out;
}

}  // namespace

int ReportLengths::LengthOf(uint64_t bits, bool numbered)
{
    if (bits == 0) return 0;
    const uint64_t bytes = (std::min(bits, kMaxBits) + 7) / 8 + (numbered ? 1 : 0);
    return bytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(bytes);
}

bool DescriptorSummary::HasInputLength(int length) const
{
    return std::any_of(reports.begin(), reports.end(),
                       [&](const ReportLengths& r) { return r.InputLength() == length; });
}

bool DescriptorSummary::HasFeatureLength(int length) const
{
    return std::any_of(reports.begin(), reports.end(),
                       [&](const ReportLengths& r) { return r.FeatureLength() == length; });
}

std::vector<int> DescriptorSummary::InputLengths() const { return Collect(*this, &ReportLengths::InputLength); }
std::vector<int> DescriptorSummary::OutputLengths() const { return Collect(*this, &ReportLengths::OutputLength); }
std::vector<int> DescriptorSummary::FeatureLengths() const { return Collect(*this, &ReportLengths::FeatureLength); }

DescriptorSummary ParseReportDescriptor(const uint8_t* data, std::size_t size)
{
    DescriptorSummary out;
    GlobalState global;
    std::vector<GlobalState> stack;
    std::size_t pos = 0;
    const auto stop = [&](const char* why) {
        out.complete = false;
        out.error = std::string(why) + " at byte " + std::to_string(pos);
    };

    while (pos < size) {
        const uint8_t prefix = data[pos];
        if (prefix == 0xFE) {  // long item: size byte, tag byte, data; carries nothing we count
            if (size - pos < 3) { stop("truncated long item"); break; }
            const std::size_t dataSize = data[pos + 1];
            if (size - pos - 3 < dataSize) { stop("truncated long item"); break; }
            pos += 3 + dataSize;
            continue;
        }
        const std::size_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (size - pos - 1 < dataSize) { stop("truncated item"); break; }
        uint32_t value = 0;
        for (std::size_t i = 0; i < dataSize; ++i)
            value |= static_cast<uint32_t>(data[pos + 1 + i]) << (8 * i);
        const uint8_t type = (prefix >> 2) & 3;
        const uint8_t tag = prefix >> 4;

        if (type == kTypeGlobal) {
            switch (tag) {
            case kGlobalReportSize: global.reportSize = value; break;
            case kGlobalReportCount: global.reportCount = value; break;
            case kGlobalReportId:
                if (value == 0 || value > 0xFF) { stop("invalid report ID"); return out; }
                global.reportId = static_cast<uint8_t>(value);
                break;
            case kGlobalPush:
                if (stack.size() >= kMaxPushDepth) { stop("push stack too deep"); return out; }
                stack.push_back(global);
                break;
            case kGlobalPop:
                if (stack.empty()) { stop("pop without push"); return out; }
                global = stack.back();
                stack.pop_back();
                break;
            default: break;
            }
        } else if (type == kTypeMain && (tag == kMainInput || tag == kMainOutput || tag == kMainFeature)) {
            if (out.reports.size() >= kMaxReportIds &&
                std::none_of(out.reports.begin(), out.reports.end(),
                             [&](const ReportLengths& r) { return r.id == global.reportId; })) {
                stop("too many reports");
                return out;
            }
            ReportLengths& r = EntryFor(out.reports, global.reportId);
            const uint64_t bits = static_cast<uint64_t>(global.reportSize) * global.reportCount;
            uint64_t& sum = tag == kMainInput ? r.inputBits : tag == kMainOutput ? r.outputBits : r.featureBits;
            sum = std::min(sum + bits, kMaxBits);
        }
        pos += 1 + dataSize;
    }
    return out;
}

}  // namespace quillet::deviceio
