#include "platform/deviceio/hid/HidBackend.h"

#include <algorithm>

namespace quillet::deviceio {

bool InterfaceInfo::HasInputLength(int length) const
{
    return std::find(inputLengths.begin(), inputLengths.end(), length) != inputLengths.end();
}

bool InterfaceInfo::HasFeatureLength(int length) const
{
    return std::find(featureLengths.begin(), featureLengths.end(), length) != featureLengths.end();
}

}  // namespace quillet::deviceio
