#pragma once
// Report 3: DPI stages, report rate, lighting and lift-off height.

#include "device/codec/ActionRecord.h"
#include "profile/ProfileSettings.h"

namespace quillet::device {

SettingsReportBytes BuildSettingsReport(const ProfileSettings& profile);
// Decodes into `profile`; the DPI stage values are not read back, and the profile's own
// brightness scales the effect colour back.
void DecodeSettingsReport(const SettingsReportBytes& report, ProfileSettings& profile);

}  // namespace quillet::device
