#include "cli/DoctorChecks.h"

#include "cli/AgentConnection.h"
#include "cli/DoctorChecksHost.h"
#include "cli/DoctorChecksPointer.h"
#include "cli/GnomeExtensionCheck.h"
#include "device/identity/DeviceIdentity.h"
#include "platform/deviceio/hid/HidrawBackend.h"
#include "platform/os/ini/IniFile.h"
#include "platform/os/paths/Paths.h"
#include "desktop/focus/FrontWindowSelection.h"
#include "desktop/pointer/DesktopPointer.h"
#include "desktop/pointer/PointerValues.h"
#include "platform/os/ini/IniDocument.h"
#include "profile/ProfileJson.h"
#include "profile/ProfileStore.h"
#include "profile/ProgramRules.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStandardPaths>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quillet::cli {

namespace {

using Result = DoctorCheck::Result;

constexpr const char* kRuleName = "70-norvale-quillet.rules";
constexpr const char* kReload = "sudo udevadm control --reload && sudo udevadm trigger";

// "3938 or 1b80", as lsusb shows vendor ids.
std::string VendorIds()
{
    char text[16];
    std::snprintf(text, sizeof text, "%04x or %04x", device::kVendorId, device::kAlternativeVendorId);
    return text;
}

bool Simulated()
{
    const char* device = std::getenv("QUILLET_DEVICE");
    return device && std::string(device) == "simulated";
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

DoctorCheck RealMouse(const DoctorPlaces& places)
{
    DoctorCheck check{"mouse", Result::Problem, "", ""};
    std::vector<std::string> reachable, refused;
    for (const deviceio::InterfaceInfo& info : deviceio::HidrawBackend(places.sysfsRoot, places.devRoot).Enumerate()) {
        if (!device::IsOurMouse(info.vendorId, info.productId))
            continue;
        (::access(info.path.c_str(), R_OK | W_OK) == 0 ? reachable : refused).push_back(info.path);
    }
    if (!refused.empty()) {
        check.detail = "found at " + refused.front() + ", but this user may not read and write it";
        check.fix = std::string("install the udev rule ") + kRuleName + " (it comes with the package or 'sudo cmake "
                    "--install build'), then replug the mouse or run '" + kReload + "'";
    } else if (!reachable.empty()) {
        check.result = Result::Ok;
        check.detail = "found at " + reachable.front() + ", readable and writable";
    } else if (const std::vector<std::string> usb = OurUsbDevices(places.sysfsRoot); !usb.empty()) {
        check.detail = "the mouse is on USB (" + places.sysfsRoot + "/bus/usb/devices/" + usb.front() +
                       "), but it has no hidraw node";
        check.fix = "the kernel's HID driver did not take it: replug it, and see 'sudo dmesg' for what the kernel said";
    } else {
        check.detail = "no Norvale Quillet mouse on any hidraw node, and none on USB (vendor " + VendorIds() + " in " +
                       places.sysfsRoot + "/bus/usb/devices)";
        check.fix = "plug the mouse (or its receiver) in";
    }
    return check;
}

DoctorCheck SimulatedMouse(AgentConnection& agent, bool agentRunning)
{
    DoctorCheck check{"mouse", Result::Problem, "the simulated mouse (QUILLET_DEVICE=simulated)", ""};
    if (!agentRunning || !agent.simulated()) {
        check.detail += " lives in the agent, which does not run with it";
        check.fix = "start the agent with QUILLET_DEVICE=simulated set";
        return check;
    }
    std::string error;
    const auto state = agent.simulatedState(error);
    if (state && state->plugged) {
        check.result = Result::Ok;
        check.detail += " is plugged in";
    } else {
        check.detail += state ? " is unplugged" : ": " + error;
        check.fix = "quilletctl sim plug";
    }
    return check;
}

// Where the rule stands and whether a udev daemon applies it.
DoctorCheck FindUdevRule(const DoctorPlaces& places)
{
    DoctorCheck check{"udev-rule", Result::Problem, "", ""};
    for (const std::string& dir : places.ruleFolders) {
        const std::string path = dir + "/" + kRuleName;
        if (Exists(path)) {
            check.result = Result::Ok;
            check.detail = "installed: " + path;
            if (!Exists(places.udevControl)) {
                check.result = Result::Problem;
                check.detail += ", but no udev daemon runs to apply it";
                check.fix = "start systemd-udevd (in a container, give the user the hidraw node by hand)";
            }
            return check;
        }
    }
    if (Exists(places.unreadRuleFolder + "/" + kRuleName)) {
        check.detail = "found only in /usr/local/lib/udev/rules.d, which udev does not read";
        check.fix = std::string("sudo mv /usr/local/lib/udev/rules.d/") + kRuleName + " /etc/udev/rules.d/ && " + kReload;
        return check;
    }
    check.detail = "not installed";
    check.fix = std::string("install the package, or 'sudo cmake --install build' (puts ") + kRuleName +
                " into /etc/udev/rules.d), then '" + kReload + "'";
    return check;
}

DoctorCheck UdevRule(const DoctorPlaces& places)
{
    DoctorCheck check = FindUdevRule(places);
    // The simulated mouse needs no rule: whatever stands in the way of one is only worth knowing.
    if (Simulated() && check.result == Result::Problem) {
        check.result = Result::Info;
        check.detail += " (not needed for the simulated mouse)";
        check.fix.clear();
    }
    return check;
}

DoctorCheck SessionBus(bool connected)
{
    if (connected)
        return {"session-bus", Result::Ok, "connected", ""};
    return {"session-bus", Result::Problem, "no D-Bus session bus",
            PackageInstalled("dbus-user-session")
                ? "log in to a desktop session (dbus-user-session, installed here, starts the bus at login), or run "
                  "the programs inside 'dbus-run-session'"
                : "log in to a desktop session, or install dbus-user-session and log in again"};
}

DoctorCheck Agent(bool busConnected, bool running)
{
    if (running)
        return {"agent", Result::Ok, "running", ""};
    return {"agent", Result::Problem, "not running",
            busConnected ? "start it with 'norvale-quillet-agent &' (it also starts at login)"
                         : "it needs the session bus (above)"};
}

DoctorCheck TrayHost(bool busConnected, int trayIconShown, bool agentSeesATray)
{
    DoctorCheck check{"tray", Result::Ok, "", ""};
    if (trayIconShown != 1) {
        check.result = Result::Info;
        check.detail = "the tray icon is turned off in the settings (Show_TrayIcon=0)";
        return check;
    }
    // The agent knows the tray it really uses, an XEmbed tray (trayer, stalonetray) too.
    if (agentSeesATray) {
        check.detail = "the agent's desktop has a tray for its icon";
        return check;
    }
    const auto* bus = busConnected ? QDBusConnection::sessionBus().interface() : nullptr;
    if (bus && bus->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        check.detail = "a tray host (StatusNotifierWatcher) is present";
        return check;
    }
    check.result = Result::Problem;
    check.detail = "no tray host on the session bus: the agent works, but its icon is not shown";
    if (!busConnected) {
        check.fix = "it needs the session bus (above)";
        return check;
    }
    const bool gnome = platform::PointerSettingsDesktop() == "gnome";
    if (gnome && PackageInstalled("gnome-shell-extension-appindicator"))
        check.fix = "GNOME shows tray icons only with the AppIndicator extension, which is installed: enable it "
                    "in GNOME's Extensions, log in again";
    else if (gnome)
        check.fix = "GNOME shows tray icons only with the AppIndicator extension: "
                    "'sudo apt install gnome-shell-extension-appindicator', enable it, log in again";
    else
        check.fix = "add a system tray (status notifier) to your panel";
    return check;
}

DoctorCheck Settings(int& trayIconShown)
{
    const std::string path = paths::SettingsFilePath();
    DoctorCheck check{"settings", Result::Ok, path, ""};
    // Judged by the reader the programs use: what they cannot read is named as they see it.
    ini::IniDocument doc;
    const ini::ReadStatus status = ini::IniFile::Read(path, doc);
    if (status == ini::ReadStatus::Missing) {
        check.detail += ": not written yet, the defaults apply";
        return check;
    }
    if (status == ini::ReadStatus::Failed) {
        const int error = errno;
        check.result = Result::Problem;
        const std::string aside = "move it aside, and the programs start again from the defaults: 'mv " + path +
                                  " " + path + ".old'";
        switch (error) {
        case EFBIG:
            check.detail += ": too large (over 16 MiB), so the programs do not read it";
            check.fix = aside;
            break;
        case ELOOP:
            check.detail += ": a symbolic link that leads back to itself";
            check.fix = "remove the link ('rm " + path + "') or point it at a file";
            break;
        case EISDIR:
            check.detail += ": a folder, not a file";
            check.fix = aside;
            break;
        case EINVAL:
            check.detail += ": not a regular file (a pipe, a socket or a device)";
            check.fix = aside;
            break;
        case EACCES:
        case EPERM:
            check.detail += ": cannot be read (" + std::string(std::strerror(error)) + ")";
            check.fix = "make it a file you own and can read: 'chmod u+rw " + path + "'";
            break;
        default:
            check.detail += ": cannot be read (" + std::string(std::strerror(error)) + ")";
            check.fix = aside;
        }
        return check;
    }
    // Valid means validation changes nothing that the settings show.
    StoreImage image;
    ReadGlobalSettings(doc, image.global);
    std::vector<std::string> bad;
    const std::string globalRead = GlobalToJson(image.global);
    ValidateGlobalSettings(image);
    // The agent shows its icon by the validated value, as the programs read it.
    trayIconShown = image.global.trayIconShown;
    if (GlobalToJson(image.global) != globalRead)
        bad.push_back("global settings");
    for (int slot = 0; slot < image.global.profileCount; ++slot) {
        const int section = image.global.order[static_cast<std::size_t>(slot)];
        ProfileSettings profile;
        ReadProfile(doc, section, false, profile);
        const std::string read = ProfileToJson(profile, slot, section);
        ValidateProfile(profile, false);
        if (ProfileToJson(profile, slot, section) != read)
            bad.push_back("profile " + std::to_string(slot));
    }
    if (bad.empty()) {
        check.detail += ": readable and valid";
        return check;
    }
    check.result = Result::Problem;
    std::string list;
    for (const auto& b : bad)
        list += (list.empty() ? "" : ", ") + b;
    check.detail += ": values out of range in " + list + " (the programs use defaults for them)";
    check.fix = "see them with 'quilletctl show'; correct them with 'quilletctl set' or save in the configurator";
    return check;
}

DoctorCheck FrontWindow()
{
    const platform::FrontWindowChoice choice = platform::ChooseFrontWindowSource();
    ProgramRules rules;
    const std::string rulesPath = ProgramRulesPath(paths::SettingsFilePath());
    if (!LoadProgramRules(rulesPath, rules))
        return {"front-window", Result::Problem,
                "the program list " + rulesPath + " cannot be read: " + std::strerror(errno),
                "move it away; 'quilletctl programs add' starts a new one"};
    bool listed = false;
    for (int slot = 0; slot < kProfileSlots; ++slot)
        listed = listed || !rules.Programs(slot).empty();
    if (choice.kind == platform::FrontWindowChoice::Kind::None)
        return {"front-window", listed ? Result::Problem : Result::Info, choice.detail.toStdString(),
                listed ? "the programs listed with 'quilletctl programs' bring their profiles only on X11, sway, "
                         "KDE Plasma or GNOME"
                       : ""};
    if (choice.kind == platform::FrontWindowChoice::Kind::Gnome)
        return GnomeExtensionCheck(listed);
    return {"front-window", Result::Info,
            "profiles follow the program in front through " + choice.detail.toStdString(), ""};
}

}  // namespace

const char* ResultName(DoctorCheck::Result result)
{
    switch (result) {
    case Result::Ok: return "ok";
    case Result::Problem: return "problem";
    case Result::Info: return "info";
    }
    return "";
}

DoctorPlaces DoctorPlaces::Under(const std::string& root)
{
    DoctorPlaces places;
    if (root.empty() || root == "/") return places;
    places.sysfsRoot = root + places.sysfsRoot;
    places.devRoot = root + places.devRoot;
    for (std::string& dir : places.ruleFolders) dir = root + dir;
    places.unreadRuleFolder = root + places.unreadRuleFolder;
    places.udevControl = root + places.udevControl;
    return places;
}

std::vector<DoctorCheck> RunDoctorChecks(const DoctorPlaces& places)
{
    AgentConnection agent;  // also makes the application object the bus needs
    const bool busConnected = QDBusConnection::sessionBus().isConnected();
    const bool agentRunning = busConnected && agent.running();
    int trayIconShown = 1;
    DoctorCheck settings = Settings(trayIconShown);
    std::vector<DoctorCheck> checks;
    checks.push_back(Simulated() ? SimulatedMouse(agent, agentRunning) : RealMouse(places));
    checks.push_back(UdevRule(places));
    checks.push_back(SessionBus(busConnected));
    checks.push_back(Agent(busConnected, agentRunning));
    const auto status = agentRunning ? agent.status() : std::nullopt;
    checks.push_back(TrayHost(busConnected, trayIconShown, status && status->trayHost));
    checks.push_back(std::move(settings));
    checks.push_back(PointerDesktopCheck(Simulated()));
    checks.push_back(FrontWindow());
    return checks;
}

}  // namespace quillet::cli
