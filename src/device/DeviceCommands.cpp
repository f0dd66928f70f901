#include "device/DeviceCommands.h"

#include <array>

#include "device/codec/SettingsReport.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileStore.h"

namespace quillet::device {

DeviceCommands::DeviceCommands(HidLink& link, Clock& clock) : link_(link), clock_(clock) {}

bool DeviceCommands::Fail()
{
    noAnswer_ = link_.LastRequestTimedOut();
    link_.CloseFeatureHandle();
    return false;
}

void DeviceCommands::Diagnose(const std::string& line) const
{
    if (diagnostics_) diagnostics_(line);
}

bool DeviceCommands::ApplyProfileToDevice(const ProfileSettings& profile)
{
    noAnswer_ = false;
    if (!link_.OpenDevice(static_cast<int>(kSettingsReportLength))) return Fail();
    const SettingsReportBytes settings = BuildSettingsReport(profile);
    bool sent = false;
    for (int attempt = 0; attempt < kSettingsAttempts && !sent; ++attempt) {
        sent = link_.SetFeatureReport(settings.data(), settings.size());
        // The attempts are for quick refusals: a mouse that did not answer within the kernel's
        // time-out would only make each further attempt wait as long again.
        if (!sent && link_.LastRequestTimedOut()) return Fail();
        if (!sent) clock_.SleepMs(kPauseMs);
    }
    if (!sent) return Fail();

    clock_.SleepMs(kPauseMs);
    link_.CloseFeatureHandle();
    if (!link_.OpenDevice(static_cast<int>(kButtonReportLength))) return Fail();
    const ButtonReportBuild buttons = BuildButtonReport(profile);
    for (int slot : buttons.droppedSlots)
        Diagnose("button " + std::to_string(slot + 1) +
                 " sent without its event list: the device holds at most 200 records");
    if (!link_.SetFeatureReport(buttons.bytes.data(), buttons.bytes.size())) return Fail();
    return true;
}

bool DeviceCommands::ReadDeviceSettings(const ReadBackTarget& target)
{
    if (haveReadBack_ && clock_.NowMs() - lastReadBackMs_ < kReadBackQuietMs) return true;
    noAnswer_ = false;
    if (!target.activeCopy) return false;
    ProfileSettings& copy = *target.activeCopy;

    if (!link_.OpenDevice(static_cast<int>(kSettingsReportLength))) return Fail();
    SettingsReportBytes settings{};
    settings[0] = kSettingsReportId;
    if (!link_.GetFeatureReport(settings.data(), settings.size())) return Fail();
    DecodeSettingsReport(settings, copy);

    link_.CloseFeatureHandle();
    if (!link_.OpenDevice(static_cast<int>(kButtonReportLength))) return Fail();
    clock_.SleepMs(kPauseMs);
    std::vector<uint8_t> report(kButtonReportLength, 0);
    report[0] = kButtonReportId;
    if (!link_.GetFeatureReport(report.data(), report.size())) return Fail();

    const std::array<ButtonAssignment, kButtonCount> stored = target.loaded ? target.loaded->buttons : copy.buttons;
    ButtonReportDecode decoded = DecodeButtonReport(report.data(), report.size(), stored);
    copy.buttons = decoded.buttons;
    if (!target.recoilStorePath.empty() && !decoded.patternUpdates.empty() &&
        !WritePatternUpdates(target.recoilStorePath, decoded.patternUpdates))
        Diagnose("could not write the changed recoil pattern into " + target.recoilStorePath);

    if (!target.settingsPath.empty() && !WriteProfile(target.settingsPath, copy, target.activeSection, false))
        Diagnose("could not write the device's settings into " + target.settingsPath);
    if (target.notifyReload) target.notifyReload();
    haveReadBack_ = true;
    lastReadBackMs_ = clock_.NowMs();
    return true;
}

bool DeviceCommands::ResetDevice()
{
    noAnswer_ = false;
    link_.CloseFeatureHandle();
    if (!link_.OpenDevice(static_cast<int>(kResetReportLength))) return Fail();
    if (!link_.SetFeatureReport(kResetReport.data(), kResetReport.size())) return Fail();
    return true;
}

bool WritePatternUpdates(const std::string& recoilStorePath, const std::vector<PatternUpdate>& updates)
{
    return ini::IniFile::Update(recoilStorePath, [&](ini::IniDocument& doc) {
        for (const PatternUpdate& u : updates) {
            const std::string section = "BulletProfile" + std::to_string(u.number);
            doc.SetInt(section, "BulletNum", u.movementCount);
            doc.SetStruct(section, "Macro", u.events.data(), sizeof u.events);
        }
    });
}

}  // namespace quillet::device
