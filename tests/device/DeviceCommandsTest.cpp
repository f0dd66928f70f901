#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../support/TempDir.h"
#include "TestProfiles.h"
#include "device/codec/ButtonReport.h"
#include "device/DeviceCommands.h"
#include "device/codec/SettingsReport.h"
#include "device/sim/SimulatedMouse.h"
#include "platform/os/ini/IniFile.h"
#include "profile/ProfileStore.h"

using namespace quillet;
using namespace quillet::device;
using quillet::test::Assignment;
using quillet::test::Pattern;
using quillet::test::TempDir;

namespace {

class FakeClock : public Clock {
public:
    int64_t NowMs() override { return now; }
    void SleepMs(int ms) override
    {
        sleeps.push_back(ms);
        now += ms;
        if (onSleep) onSleep();
    }
    int64_t now = 50000;
    std::vector<int> sleeps;
    std::function<void()> onSleep;
};

std::vector<uint8_t> Vec(const SettingsReportBytes& r) { return {r.begin(), r.end()}; }

}  // namespace

class DeviceCommandsTest : public ::testing::Test {
protected:
    std::shared_ptr<device::SimulatedMouse> mouse = std::make_shared<device::SimulatedMouse>();
    HidLink link{mouse};
    FakeClock clock;
    DeviceCommands commands{link, clock};

    ProfileSettings SampleProfile()
    {
        ProfileSettings p = ProfileSettings::Defaults();
        p.dpiCurrent = 5;
        p.lightType = 2;
        p.lightColor[1] = 0x00FF00;
        p.buttons[2] = Assignment(2, fn::kMacro, {{0x14, 1}, {255, 20}, {0x14, 0}}, 1, 2, 4);
        p.buttons[3].function = 0xC9;
        return p;
    }
};

// The settings report is sent up to five times, 300 ms apart; then the pause before the
// button report. After five refusals the mouse keeps what it had.
TEST_F(DeviceCommandsTest, RefusedSettingsReportsAreRetriedFiveTimesAtMost)
{
    struct Case {
        int refusals;
        bool applied;
        std::vector<int> sleeps;
    } const cases[] = {
        {0, true, {300}},
        {3, true, {300, 300, 300, 300}},  // 900 ms of retries, then the pause
        {4, true, std::vector<int>(5, 300)},
        {5, false, std::vector<int>(5, 300)},
    };
    const ProfileSettings p = SampleProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusals);
        // A mouse, link and clock of each case's own.
        auto mouse = std::make_shared<device::SimulatedMouse>();
        HidLink link{mouse};
        FakeClock clock;
        DeviceCommands commands{link, clock};
        mouse->RefuseNext(c.refusals);
        EXPECT_EQ(commands.ApplyProfileToDevice(p), c.applied);
        EXPECT_EQ(clock.sleeps, c.sleeps);
        EXPECT_EQ(link.HasFeatureHandle(), c.applied) << "left open after success, closed after failure";
        if (c.applied) {
            EXPECT_EQ(mouse->SettingsReport(), Vec(BuildSettingsReport(p)));
            EXPECT_EQ(mouse->ButtonReport(), BuildButtonReport(p).bytes);
        } else {
            EXPECT_EQ(mouse->SettingsReport(), device::SimulatedMouse::FactorySettingsReport());
            EXPECT_EQ(mouse->ButtonReport(), device::SimulatedMouse::FactoryButtonReport());
        }
    }
}

TEST_F(DeviceCommandsTest, FailuresWithoutADeviceReturnAtOnce)
{
    mouse->Unplug();
    ProfileSettings copy = ProfileSettings::Defaults();
    ReadBackTarget target;
    target.activeCopy = &copy;
    EXPECT_FALSE(commands.ApplyProfileToDevice(SampleProfile()));
    EXPECT_FALSE(commands.ReadDeviceSettings(target));
    EXPECT_FALSE(commands.ResetDevice());
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_FALSE(link.HasFeatureHandle());
}

TEST_F(DeviceCommandsTest, ApplyFailsWhenTheMouseGoesAwayBetweenTheReports)
{
    clock.onSleep = [&] { mouse->Unplug(); };
    EXPECT_FALSE(commands.ApplyProfileToDevice(SampleProfile()));
    EXPECT_FALSE(link.HasFeatureHandle());
}

TEST_F(DeviceCommandsTest, ApplyReportsButtonsThatDidNotFit)
{
    ProfileSettings p = ProfileSettings::Defaults();
    for (int s = 0; s < 3; ++s) {
        ButtonAssignment& b = p.buttons[static_cast<std::size_t>(s)];
        b = Assignment(s, fn::kMacro, {});
        for (auto& e : b.events) e = {0x14, 0, 1};
        b.eventCount = 92;
    }
    std::vector<std::string> lines;
    commands.SetDiagnostics([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(commands.ApplyProfileToDevice(p));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("button 3"), std::string::npos);
}

TEST_F(DeviceCommandsTest, ReadBackDecodesWritesAndNotifies)
{
    TempDir folder;
    const std::string settings = folder.file("Quillet");
    const ProfileSettings sent = SampleProfile();
    ASSERT_TRUE(commands.ApplyProfileToDevice(sent));

    ProfileSettings copy = ProfileSettings::Defaults();
    copy.buttons[2] = sent.buttons[2];  // as loaded: same macro, so its number stays
    int reloads = 0;
    ReadBackTarget target{&copy, nullptr, settings, 2, "", [&] { ++reloads; }};
    clock.sleeps.clear();
    EXPECT_TRUE(commands.ReadDeviceSettings(target));
    EXPECT_EQ(clock.sleeps, std::vector<int>{300});
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(copy.dpiCurrent, 5);
    EXPECT_EQ(copy.lightType, 2);
    EXPECT_EQ(copy.buttons[2].function, fn::kMacro);
    EXPECT_EQ(copy.buttons[2].source, 4);
    EXPECT_EQ(copy.buttons[3].function, 0xC9);

    ProfileSettings inFile;
    ReadProfile(settings, 2, false, inFile);
    EXPECT_EQ(inFile.dpiCurrent, 5);
    EXPECT_EQ(inFile.buttons[2].eventCount, 3);
    EXPECT_EQ(inFile.buttons[2].repeatCount, 2);

    // Within 1000 ms the device is left alone; after that it is read again.
    const int requests = mouse->AcceptedRequests();
    clock.now += 500;
    EXPECT_TRUE(commands.ReadDeviceSettings(target));
    EXPECT_EQ(mouse->AcceptedRequests(), requests);
    EXPECT_EQ(reloads, 1);
    clock.now += 500;
    EXPECT_TRUE(commands.ReadDeviceSettings(target));
    EXPECT_EQ(mouse->AcceptedRequests(), requests + 2);
    EXPECT_EQ(reloads, 2);
}

TEST_F(DeviceCommandsTest, FactoryStateReadsBackAsTheDefaultProfile)
{
    ProfileSettings copy = ProfileSettings::Defaults();
    copy.dpiCurrent = 0;
    copy.lightOn = 0;
    ReadBackTarget target;
    target.activeCopy = &copy;
    ASSERT_TRUE(commands.ReadDeviceSettings(target));
    ProfileSettings expected = ProfileSettings::Defaults();
    expected.lightOn = 0;  // lighting on is not read back
    EXPECT_EQ(copy.dpiCurrent, expected.dpiCurrent);
    EXPECT_EQ(copy.pollRate, expected.pollRate);
    EXPECT_EQ(copy.lightType, expected.lightType);
    EXPECT_EQ(copy.lightSpeed, expected.lightSpeed);
    EXPECT_EQ(copy.lightColor, expected.lightColor);
    EXPECT_EQ(copy.dpiColor, expected.dpiColor);
    EXPECT_EQ(copy.brightness, expected.brightness);
    const uint8_t codes[8] = {0xA0, 0xA1, 0xA2, 0xD0, 0xA4, 0xA3, 0xD1, 0xA1};
    for (int s = 0; s < 8; ++s) EXPECT_EQ(copy.buttons[s].function, codes[s]);
}

TEST_F(DeviceCommandsTest, FailedReadBackWritesNothing)
{
    TempDir folder;
    const std::string settings = folder.file("Quillet");
    ProfileSettings copy = ProfileSettings::Defaults();
    int reloads = 0;
    ReadBackTarget target{&copy, nullptr, settings, 0, "", [&] { ++reloads; }};

    mouse->RefuseNext(1);
    EXPECT_FALSE(commands.ReadDeviceSettings(target));
    EXPECT_FALSE(link.HasFeatureHandle());

    // Unplugged during the pause: the settings part is decoded, nothing is written.
    ASSERT_TRUE(commands.ApplyProfileToDevice(SampleProfile()));
    clock.onSleep = [&] { mouse->Unplug(); };
    EXPECT_FALSE(commands.ReadDeviceSettings(target));
    EXPECT_EQ(copy.dpiCurrent, 5);
    EXPECT_FALSE(std::filesystem::exists(settings));
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(link.HasFeatureHandle());
}

TEST_F(DeviceCommandsTest, ChangedPresetIsWrittenBackToTheRecoilStore)
{
    TempDir folder;
    const std::string recoil = folder.file("BulletSetting");
    ASSERT_TRUE(ini::WriteProfileString(recoil, "BulletProfile3", "Name", "UNP9"));
    ProfileSettings onMouse = ProfileSettings::Defaults();
    onMouse.buttons[0] = Pattern(0, 5, {{2, 20}, {-1, 24}}, 40, 3);
    ASSERT_TRUE(commands.ApplyProfileToDevice(onMouse));

    ProfileSettings loaded = ProfileSettings::Defaults();
    loaded.buttons[0] = Pattern(0, 5, {{0, 28}}, 40, 3);  // the preset as the file had it
    ProfileSettings copy = loaded;
    ReadBackTarget target{&copy, &loaded, "", 0, recoil, nullptr};
    ASSERT_TRUE(commands.ReadDeviceSettings(target));
    EXPECT_EQ(copy.buttons[0].source, 3);

    EXPECT_EQ(ini::GetProfileInt(recoil, "BulletProfile3", "BulletNum", -5), 2);
    MacroEventArray events{};
    ASSERT_TRUE(ini::GetProfileStruct(recoil, "BulletProfile3", "Macro", events.data(), sizeof events));
    EXPECT_EQ(events[0].code, 5);
    EXPECT_EQ(events[9].value, 49 << 8 | 24);
    EXPECT_EQ(ini::GetProfileString(recoil, "BulletProfile3", "Name", ""), "UNP9");
}

TEST_F(DeviceCommandsTest, ResetRestoresTheFactoryConfiguration)
{
    ASSERT_TRUE(commands.ApplyProfileToDevice(SampleProfile()));
    EXPECT_TRUE(commands.ResetDevice());
    EXPECT_EQ(mouse->SettingsReport(), device::SimulatedMouse::FactorySettingsReport());
    EXPECT_EQ(mouse->ButtonReport(), device::SimulatedMouse::FactoryButtonReport());
    mouse->RefuseNext(1);
    EXPECT_FALSE(commands.ResetDevice());
    EXPECT_FALSE(link.HasFeatureHandle());
}

TEST(SimulatedMouseFactory, IsTheDefaultProfilesReport)
{
    EXPECT_EQ(device::SimulatedMouse::FactorySettingsReport(), Vec(BuildSettingsReport(ProfileSettings::Defaults())));
    EXPECT_EQ(device::SimulatedMouse::FactoryButtonReport(), BuildButtonReport(ProfileSettings::Defaults()).bytes);
}
