#include "desktop/pointer/CombinedPointer.h"

namespace quillet::platform {

namespace {
// The global backend's names are kept apart in the record by this prefix.
const std::string kGlobal = "global.";
}

CombinedPointer::CombinedPointer(std::string name, std::string cannotSet, std::unique_ptr<PointerBackend> device,
                                 std::unique_ptr<PointerBackend> global)
    : name_(std::move(name)), cannotSet_(std::move(cannotSet)), device_(std::move(device)), global_(std::move(global))
{
}

bool CombinedPointer::Read(PointerSettings& own, std::string& error)
{
    PointerSettings global;
    if (!device_->Read(own, error) || !global_->Read(global, error))
        return false;
    for (auto& [key, value] : global)
        own.emplace_back(kGlobal + key, value);
    return true;
}

bool CombinedPointer::Apply(const PointerValues& values, std::string& error)
{
    return device_->Apply(values, error) && global_->Apply(values, error);
}

bool CombinedPointer::Restore(const PointerSettings& own, std::string& error)
{
    PointerSettings device, global;
    for (const auto& [key, value] : own) {
        if (key.rfind(kGlobal, 0) == 0)
            global.emplace_back(key.substr(kGlobal.size()), value);
        else
            device.emplace_back(key, value);
    }
    // The global part also when the device part fails: it does not depend on the mouse.
    std::string globalError;
    const bool globalDone = global_->Restore(global, globalError);
    const bool deviceDone = device_->Restore(device, error);
    if (deviceDone && !globalDone)
        error = globalError;
    return deviceDone && globalDone;
}

}  // namespace quillet::platform
