#include "desktop/pointer/CombinedPointer.h"

namespace quillet::platform {

namespace {
const std::string kGlobal = CombinedPointer::kGlobalPrefix;
}

CombinedPointer::CombinedPointer(std::string name, std::string cannotSet, std::unique_ptr<PointerBackend> device,
                                 std::unique_ptr<PointerBackend> global)
    : name_(std::move(name)), cannotSet_(std::move(cannotSet)), device_(std::move(device)), global_(std::move(global))
{
}

bool CombinedPointer::Read(PointerSettings& own, std::string& error)
{
    PointerSettings global;
    const bool device = device_->Read(own, error);
    NoteDeviceListed(!device_->MissedDevice());
    if (!device || !global_->Read(global, error))
        return false;
    for (auto& [key, value] : global)
        own.emplace_back(kGlobal + key, value);
    return true;
}

bool CombinedPointer::Apply(const PointerValues& values, std::string& error)
{
    // The global part first: it does not depend on the device list.
    std::string deviceError;
    const bool global = global_->Apply(values, error);
    const bool device = device_->Apply(values, deviceError);
    NoteDeviceListed(!device_->MissedDevice());
    if (!device && global)
        error = deviceError;
    return global && device;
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
