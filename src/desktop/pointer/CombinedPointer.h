#pragma once
// Two backends as one desktop: our mouse's own settings and the desktop's global ones.

#include "desktop/pointer/PointerBackend.h"

#include <memory>

namespace quillet::platform {

class CombinedPointer : public PointerBackend {
public:
    CombinedPointer(std::string name, std::string cannotSet, std::unique_ptr<PointerBackend> device,
                    std::unique_ptr<PointerBackend> global);

    // The global part's names in the record start with this.
    static constexpr const char* kGlobalPrefix = "global.";

    std::string Name() const override { return name_; }
    std::string CannotSet() const override { return cannotSet_; }
    bool PerDevice() const override { return true; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;
    PointerBackend* GlobalPart() override { return global_.get(); }
    PointerBackend* DevicePart() override { return device_.get(); }

private:
    std::string name_;
    std::string cannotSet_;
    std::unique_ptr<PointerBackend> device_;
    std::unique_ptr<PointerBackend> global_;
};

}  // namespace quillet::platform
