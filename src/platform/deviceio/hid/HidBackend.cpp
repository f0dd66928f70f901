#include "platform/deviceio/hid/HidBackend.h"

#include <algorithm>

namespace quillet::deviceio {

bool InterfaceInfo::HasInputLength(int length) const
{
    return std::any_of(inputReports.begin(), inputReports.end(),
                       [&](const InputReport& r) { return r.length == length; });
}

bool InterfaceInfo::HasInputReport(uint8_t id, int length) const
{
    return std::any_of(inputReports.begin(), inputReports.end(),
                       [&](const InputReport& r) { return r.id == id && r.length == length; });
}

bool InterfaceInfo::HasFeatureLength(int length) const
{
    return std::find(featureLengths.begin(), featureLengths.end(), length) != featureLengths.end();
}

}  // namespace quillet::deviceio
