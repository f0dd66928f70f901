#include "platform/deviceio/devnotify/Uevent.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    quillet::platform::Uevent event;
    if (quillet::platform::ParseKernelUevent(reinterpret_cast<const char*>(data), size, event)) {
        quillet::platform::IsHidrawNodeEvent(event);
        quillet::platform::IsHidrawNodeName(event.devname);
    }
    return 0;
}
