#pragma once
// Desktops with one global mouse setting in GSettings: GNOME and its relatives, Cinnamon, MATE.

#include "desktop/pointer/PointerBackend.h"

namespace quillet::platform {

class GsettingsPointer : public PointerBackend {
public:
    enum class Flavour { Gnome, Cinnamon, Mate };
    explicit GsettingsPointer(Flavour flavour);

    std::string Name() const override;
    std::string CannotSet() const override;
    bool PerDevice() const override { return false; }
    bool Read(PointerSettings& own, std::string& error) override;
    bool Apply(const PointerValues& values, std::string& error) override;
    bool Restore(const PointerSettings& own, std::string& error) override;

    // The keys for the values, in gsettings' value syntax.
    PointerSettings Settings(const PointerValues& values) const;

private:
    bool Set(const PointerSettings& settings, std::string& error) const;

    Flavour flavour_;
    std::string schema_;
};

}  // namespace quillet::platform
