#pragma once
// KDE's global mouse settings in kdeglobals [KDE]: the double-click time and, where no
// per-device scroll factor takes the wheel, the wheel lines; followed by KDE's notification.

#include "desktop/pointer/PointerBackend.h"

namespace quillet::platform {

class KdeGlobalsPointer : public PointerBackend {
public:
    explicit KdeGlobalsPointer(bool wheelLines) : wheelLines_(wheelLines) {}

    std::string Name() const override { return "kde"; }
    std::string CannotSet() const override { return ""; }
    bool PerDevice() const override { return false; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;

private:
    bool Write(const PointerSettings& settings, std::string& error) const;

    bool wheelLines_;
};

}  // namespace quillet::platform
