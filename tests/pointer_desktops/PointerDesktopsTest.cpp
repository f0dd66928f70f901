// Each desktop's backend against a stand-in that speaks that desktop's interface (recording
// swaymsg, xfconf-query and gsettings on PATH, a fake X server's device list): our mouse gets the
// values, another mouse keeps its own, and the desktop's own values come back when the agent
// ends and when the mouse goes away. The stand-ins are quick and show the backends' rules; the
// desktops' own programs are in GsettingsDconfTest.cpp and, in the test VM, vm/desktops-vm.sh.
#include "platform/os/ini/IniFile.h"
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/GsettingsPointer.h"
#include "desktop/pointer/PointerBackendChoice.h"
#include "desktop/pointer/SwayPointer.h"
#include "desktop/pointer/XInputPointer.h"
#include "desktop/pointer/XfcePointer.h"
#include "support/CoreApp.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "SwayStandIn.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace quillet::platform;
using quillet::test::ReadFile;
using quillet::test::TempDir;
namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    quillet::test::WriteFile(path, bytes);
}

const std::string kStandIns = QUILLET_SOURCE_DIR "/tests/pointer_desktops/standins";

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A desktop as the test sees it: its values for our mouse and for another one.
class StandIn {
public:
    virtual ~StandIn() = default;
    virtual std::unique_ptr<PointerBackend> Backend() = 0;
    virtual std::string Ours() = 0;
    virtual std::string Other() = 0;
    virtual void Unplug() = 0;
    // What the desktop keeps for our mouse while it is away ("" where it keeps nothing).
    virtual std::string KeptWhileAway() { return ""; }
};

// Files under a folder, as "a|b|c".
std::string Files(const std::string& folder, std::initializer_list<const char*> names)
{
    std::string text;
    for (const char* n : names)
        text += (text.empty() ? "" : "|") + Trimmed(ReadFile(folder + "/" + n));
    return text;
}

class Sway : public StandIn {
public:
    explicit Sway(const std::string& dir) : dir_(dir)
    {
        ::setenv("FAKE_SWAY_DIR", dir.c_str(), 1);
        quillet::test::SeedSway(dir);
    }
    std::unique_ptr<PointerBackend> Backend() override { return std::make_unique<SwayPointer>(); }
    std::string Ours() override { return quillet::test::SwayValues(dir_, "inputs", quillet::test::kSwayOurMouse); }
    std::string Other() override { return quillet::test::SwayValues(dir_, "inputs", quillet::test::kSwayOtherMouse); }
    void Unplug() override { fs::remove_all(dir_ + "/inputs/" + quillet::test::kSwayOurMouse); }
    std::string KeptWhileAway() override { return quillet::test::SwayValues(dir_, "config", quillet::test::kSwayOurMouse); }

private:
    std::string dir_;
};

class Xfce : public StandIn {
public:
    explicit Xfce(const std::string& dir) : dir_(dir)
    {
        ::setenv("FAKE_XFCONF_DIR", dir.c_str(), 1);
        Device("input7", "3938", "1101", "Norvale Quillet Mouse");
        Device("input8", "3938", "1101", "Norvale Quillet Mouse");  // its keyboard interface
        Device("input9", "046d", "c08b", "Logitech G Mouse");
        WriteFile(dir + "/xsettings/Net/DoubleClickTime", "400\n");
        for (const char* name : {"Norvale_Quillet_Mouse", "Logitech_G_Mouse"}) {
            WriteFile(dir + "/pointers/" + name + "/Acceleration", "5.0\n");
            WriteFile(dir + "/pointers/" + name + "/Threshold", "4\n");
        }
        // Our mouse has no profile of its own yet: it must be removed again, not set.
    }
    std::unique_ptr<PointerBackend> Backend() override { return MakeXfceBackend(dir_ + "/sys", nullptr); }
    std::string Ours() override
    {
        return Read("Norvale_Quillet_Mouse") + "|" + Trimmed(ReadFile(dir_ + "/xsettings/Net/DoubleClickTime"));
    }
    // The double-click time is one for every mouse.
    std::string Other() override { return Read("Logitech_G_Mouse"); }
    void Unplug() override
    {
        fs::remove_all(dir_ + "/sys/class/input/input7");
        fs::remove_all(dir_ + "/sys/class/input/input8");
    }
    // xfsettingsd keeps a device's properties by its name: they are what it gets when it returns.
    std::string KeptWhileAway() override { return Ours(); }

private:
    void Device(const std::string& node, const char* vendor, const char* product, const char* name)
    {
        const std::string d = dir_ + "/sys/class/input/" + node;
        fs::create_directories(d + "/id");
        WriteFile(d + "/name", std::string(name) + "\n");
        WriteFile(d + "/id/vendor", std::string(vendor) + "\n");
        WriteFile(d + "/id/product", std::string(product) + "\n");
    }
    std::string Read(const std::string& name)
    {
        const std::string p = dir_ + "/pointers/" + name;
        const std::string profile = p + "/Properties/libinput_Accel_Profile_Enabled";
        return Files(p, {"Acceleration", "Threshold"}) + "|" +
               (fs::exists(profile) ? Trimmed(ReadFile(profile)) + (fs::exists(profile + ".array") ? "[]" : "")
                                    : "unset");
    }
    std::string dir_;
};

class Gsettings : public StandIn {
public:
    Gsettings(const std::string& dir, GsettingsPointer::Flavour flavour, std::string schema,
              std::map<std::string, std::string> own)
        : dir_(dir), flavour_(flavour), schema_(std::move(schema)), own_(std::move(own))
    {
        ::setenv("FAKE_GSETTINGS_DIR", dir.c_str(), 1);
        for (const auto& [key, value] : own_) {
            WriteFile(dir + "/" + schema_ + "/" + key, value + "\n");
            WriteFile(dir + "/" + schema_ + "/.default/" + key, value + "\n");
        }
    }
    std::unique_ptr<PointerBackend> Backend() override { return std::make_unique<GsettingsPointer>(flavour_); }
    std::string Ours() override
    {
        std::string text;
        for (const auto& [key, unused] : own_)
            text += (text.empty() ? "" : "|") + Trimmed(ReadFile(dir_ + "/" + schema_ + "/" + key));
        return text;
    }
    // One setting for every mouse: there is no other mouse to keep apart.
    std::string Other() override { return ""; }
    void Unplug() override {}
    std::string KeptWhileAway() override { return Ours(); }

private:
    std::string dir_;
    GsettingsPointer::Flavour flavour_;
    std::string schema_;
    std::map<std::string, std::string> own_;
};

// An X server with our mouse (driven by libinput, with the newer three-profile property) and
// another one.
class FakeX : public XInputAccess {
public:
    struct Device {
        XInputDevice info;
        std::map<std::string, std::vector<double>> properties;
    };
    std::vector<Device>* devices;
    explicit FakeX(std::vector<Device>* d) : devices(d) {}
    bool Connect(std::string&) override { return true; }
    std::vector<XInputDevice> Pointers() override
    {
        std::vector<XInputDevice> list;
        for (const Device& d : *devices)
            list.push_back(d.info);
        return list;
    }
    bool Property(int id, const std::string& name, std::vector<double>& items) override
    {
        for (const Device& d : *devices)
            if (d.info.id == id && d.properties.count(name)) {
                items = d.properties.at(name);
                return true;
            }
        return false;
    }
    bool SetProperty(int id, const std::string& name, const std::vector<double>& items) override
    {
        for (Device& d : *devices)
            if (d.info.id == id && d.properties.count(name) && d.properties[name].size() == items.size()) {
                d.properties[name] = items;
                return true;
            }
        return false;
    }
};

class X11 : public StandIn {
public:
    // Our mouse run by libinput (with the newer three-profile property), or by another driver
    // with only the X server's own acceleration.
    explicit X11(bool libinput)
    {
        if (libinput)
            devices_.push_back({{11, "Norvale Quillet Mouse", 0x3938, 0x1101},
                                {{"libinput Accel Speed", {0.5}}, {"libinput Accel Profile Enabled", {1, 0, 0}}}});
        else
            devices_.push_back({{11, "Norvale Quillet Mouse", 0x3938, 0x1101},
                                {{"Device Accel Constant Deceleration", {1}}, {"Device Accel Profile", {0}}}});
        devices_.push_back({{12, "Logitech G Mouse", 0x046d, 0xc08b},
                            {{"libinput Accel Speed", {0.2}}, {"libinput Accel Profile Enabled", {1, 0, 0}}}});
    }
    std::unique_ptr<PointerBackend> Backend() override
    {
        return std::make_unique<XInputPointer>(std::make_unique<FakeX>(&devices_));
    }
    std::string Ours() override { return Read(11); }
    std::string Other() override { return Read(12); }
    void Unplug() override { devices_.erase(devices_.begin()); }

private:
    std::string Read(int id)
    {
        std::string text;
        for (const auto& d : devices_)
            if (d.info.id == id)
                for (const auto& [name, items] : d.properties)
                    for (const double item : items)
                        text += std::to_string(item).substr(0, 5) + " ";
        return text.empty() ? "gone" : Trimmed(text);
    }
    std::vector<FakeX::Device> devices_;
};

struct Case {
    const char* name;
    const char* desktop;
    std::function<std::unique_ptr<StandIn>(const std::string& dir)> make;
    std::string appliedA;  // pointer speed 14, no enhanced precision, 6 wheel lines, double-click 680 ms
    std::string appliedB;  // pointer speed 6, enhanced precision, a wheel that scrolls a page, 200 ms
    // What the desktop has after the values are given back ("": its own values exactly).
    std::string givenBack = "";
};

const PointerValues kA = DerivePointerValues(4, 7, 0, 6, 0);
const PointerValues kB = DerivePointerValues(10, 3, 1, 3, 1);

const Case kCases[] = {
    {"sway", "sway", [](const std::string& d) { return std::make_unique<Sway>(d); }, "0.40|flat|2.000",
     "-0.40|adaptive|2.000"},
    {"xfce", "xfce", [](const std::string& d) { return std::make_unique<Xfce>(d); }, "7.0|4|0\n1[]|680", "3.0|4|1\n0[]|200",
     // A libinput mouse's Threshold is left alone (xfsettingsd would knock its speed down to the
     // slowest); the profile it did not have comes back as the one it had: libinput's adaptive.
     "5.0|4|1\n0[]|400"},
    {"cinnamon", "cinnamon",
     [](const std::string& d) {
         return std::make_unique<Gsettings>(d, GsettingsPointer::Flavour::Cinnamon, "org.cinnamon.desktop.peripherals.mouse",
                                            std::map<std::string, std::string>{
                                                {"accel-profile", "'default'"}, {"double-click", "400"}, {"speed", "0.25"}});
     },
     "'flat'|680|0.40", "'adaptive'|200|-0.40"},
    {"mate", "mate",
     [](const std::string& d) {
         return std::make_unique<Gsettings>(d, GsettingsPointer::Flavour::Mate, "org.mate.peripherals-mouse",
                                            std::map<std::string, std::string>{{"accel-profile", "'default'"},
                                                                               {"double-click", "400"},
                                                                               {"motion-acceleration", "-1.0"},
                                                                               {"motion-threshold", "-1"}});
     },
     "'flat'|680|7.30|-1", "'adaptive'|200|3.70|6"},
    {"x11", "x11", [](const std::string&) { return std::make_unique<X11>(true); }, "0.000 1.000 0.000 0.400",
     "1.000 0.000 0.000 -0.40"},
    // Constant deceleration 10 / S; no acceleration curve (-1) without enhanced precision.
    {"x11_without_libinput", "x11", [](const std::string&) { return std::make_unique<X11>(false); }, "0.714 -1.00",
     "1.666 0.000"},
};

class PointerDesktops : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        quillet::test::EnsureCoreApp();
        env_.set("PATH", kStandIns + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
        env_.set("XDG_CONFIG_HOME", home_.path());
        standIn_ = GetParam().make(home_.path());
        backend_ = standIn_->Backend();
    }
    std::string Recorded(const char* key) { return quillet::ini::GetProfileString(record_, "Mouse", key, "(none)"); }

    TempDir home_;
    std::string record_ = home_.file("Pointer");
    quillet::test::ScopedEnv env_;
    std::unique_ptr<StandIn> standIn_;
    std::unique_ptr<PointerBackend> backend_;
};

TEST_P(PointerDesktops, OurMouseOnlyAndTheDesktopsValuesComeBack)
{
    const Case& c = GetParam();
    const std::string own = standIn_->Ours();
    const std::string other = standIn_->Other();

    EXPECT_EQ(ApplyPointerValues(backend_.get(), kA, record_), c.desktop);
    EXPECT_EQ(Recorded("Error"), "");
    EXPECT_EQ(Recorded("Desktop"), c.desktop);
    EXPECT_EQ(standIn_->Ours(), c.appliedA);
    EXPECT_EQ(standIn_->Other(), other) << "another mouse keeps its own values";
    // A second profile must not be taken for the desktop's own values.
    EXPECT_EQ(ApplyPointerValues(backend_.get(), kB, record_), c.desktop);
    EXPECT_EQ(standIn_->Ours(), c.appliedB);

    // The agent ends with the mouse attached.
    const std::string givenBack = c.givenBack.empty() ? own : c.givenBack;
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_));
    EXPECT_EQ(standIn_->Ours(), givenBack);
    EXPECT_EQ(standIn_->Other(), other);
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_)) << "nothing left to give back";

    // The mouse goes away: what the desktop keeps for it is the desktop's own again.
    EXPECT_EQ(ApplyPointerValues(backend_.get(), kA, record_), c.desktop);
    standIn_->Unplug();
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_)) << Recorded("Error");
    if (!standIn_->KeptWhileAway().empty()) {
        EXPECT_EQ(standIn_->KeptWhileAway(), givenBack);
    }
    EXPECT_EQ(standIn_->Other(), other);
}

// Only the desktops that set our mouse by name: Cinnamon and MATE have one setting for every
// mouse, so they never look for ours.
class PointerDesktopsByName : public PointerDesktops {};

TEST_P(PointerDesktopsByName, WithoutOurMouseTheSettingsForItWait)
{
    const std::string other = standIn_->Other();
    const std::string own = standIn_->Ours();
    standIn_->Unplug();
    // XFCE's double-click time is one for every mouse: it is applied all the same.
    const bool global = std::string(GetParam().name) == "xfce";
    EXPECT_EQ(ApplyPointerValues(backend_.get(), kA, record_), global ? GetParam().desktop : "none");
    EXPECT_EQ(Recorded("Outcome"), "waiting");
    EXPECT_NE(Recorded("Error").find("wait for it"), std::string::npos) << Recorded("Error");
    EXPECT_EQ(Recorded("PointerSpeed"), "14") << "what the profile asked for is still recorded";
    EXPECT_EQ(standIn_->Other(), other);
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_));
    if (global) {
        EXPECT_EQ(standIn_->KeptWhileAway(), own);
    }
}

// A mouse just plugged in shows up in the desktop's list a moment after the agent found it.
// Shown with sway's stand-in.
class PointerDesktopsSway : public PointerDesktops {};

TEST_P(PointerDesktopsSway, AMouseListedAMomentLateStillGetsTheValuesAfterAPlug)
{
    // Listed from the desktop's second answer on.
    const std::string late = home_.path() + "/late/" + quillet::test::kSwayOurMouse;
    fs::create_directories(home_.path() + "/late");
    fs::rename(home_.path() + "/inputs/" + quillet::test::kSwayOurMouse, late);
    WriteFile(late + "/listed_from", "2\n");
    // Long after a plug one look is enough: a desktop that never lists the mouse (the simulated
    // one, say) does not hold the agent up at every apply.
    EXPECT_EQ(ApplyPointerValues(backend_.get(), kA, record_, MouseArrival::Settled), "none");
    EXPECT_EQ(std::stoi(ReadFile(home_.path() + "/queries")), 1);
    EXPECT_NE(Recorded("Error"), "");
    EXPECT_EQ(ApplyPointerValues(backend_.get(), kA, record_, MouseArrival::JustPlugged), "sway") << Recorded("Error");
    EXPECT_GE(std::stoi(ReadFile(home_.path() + "/queries")), 2) << "asked again after the first answer";
    EXPECT_EQ(standIn_->Ours(), GetParam().appliedA);
    EXPECT_TRUE(RestoreDesktopPointer(backend_.get(), record_));
}

INSTANTIATE_TEST_SUITE_P(Desktops, PointerDesktops, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Desktops, PointerDesktopsByName, ::testing::ValuesIn([] {
                             std::vector<Case> byName;
                             for (const Case& c : kCases)
                                 if (std::string(c.name) != "cinnamon" && std::string(c.name) != "mate")
                                     byName.push_back(c);
                             return byName;
                         }()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Desktops, PointerDesktopsSway, ::testing::ValuesIn([] {
                             std::vector<Case> sway;
                             for (const Case& c : kCases)
                                 if (std::string(c.name) == "sway")
                                     sway.push_back(c);
                             return sway;
                         }()),
                         [](const auto& info) { return std::string(info.param.name); });

// A record kept before the backends had names holds GNOME's keys as they are: still given back.
TEST_P(PointerDesktops, ARecordFromBeforeTheBackendsIsGivenBack)
{
    // Shown once, with the gsettings stand-in; a skip here would mark the whole run as skipped.
    if (std::string(GetParam().name) != "cinnamon") return;
    Gsettings gnome(home_.path(), GsettingsPointer::Flavour::Gnome, "org.gnome.desktop.peripherals.mouse",
                    {{"accel-profile", "'flat'"}, {"double-click", "680"}, {"speed", "0.40"}});
    WriteFile(record_, "[Desktop]\nspeed=-0.25\naccel-profile='default'\ndouble-click=500\nChanged=1\n");
    auto backend = gnome.Backend();
    EXPECT_TRUE(RestoreDesktopPointer(backend.get(), record_));
    EXPECT_EQ(gnome.Ours(), "'default'|500|-0.25");
    EXPECT_EQ(quillet::ini::GetProfileInt(record_, "Desktop", "Changed", -1), 0);
}

}  // namespace
