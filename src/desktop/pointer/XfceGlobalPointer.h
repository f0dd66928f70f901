#pragma once
// XFCE's settings for every mouse: the double-click time in xfconf's "xsettings" channel.

#include "desktop/pointer/PointerBackend.h"

namespace quillet::platform {

class XfceGlobalPointer : public PointerBackend {
public:
    std::string Name() const override { return "xfce"; }
    std::string CannotSet() const override { return ""; }
    bool PerDevice() const override { return false; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;
};

}  // namespace quillet::platform
