#include "desktop/pointer/DesktopPointer.h"

#include "platform/os/ini/IniFile.h"
#include "desktop/pointer/CombinedPointer.h"
#include "desktop/pointer/GsettingsPointer.h"
#include "desktop/pointer/PointerBackendChoice.h"

#include <chrono>
#include <functional>
#include <thread>

namespace quillet::platform {

namespace {

constexpr const char* kDesktopSection = "Desktop";  // the desktop's own values, while changed
constexpr const char* kMouseSection = "Mouse";      // what was applied last

// A few settings a device, a few devices: a record claiming more was not written by us.
constexpr int kMaxRemembered = 100;

// Records before the backends named no backend and kept GNOME's keys as they are.
constexpr const char* kOldGnomeKeys[] = {"speed", "accel-profile", "double-click"};

struct Remembered {
    bool changed = false;
    bool damaged = false;
    std::string backend;
    PointerSettings own;
};

Remembered Load(const std::string& recordPath)
{
    const ini::IniDocument record = ini::IniFile::Load(recordPath);
    Remembered r;
    r.changed = record.GetInt(kDesktopSection, "Changed", 0) == 1;
    if (!r.changed)
        return r;
    r.backend = record.GetString(kDesktopSection, "Backend", "");
    if (r.backend.empty()) {
        r.backend = "gnome";
        for (const char* key : kOldGnomeKeys)
            if (const auto value = record.RawValue(kDesktopSection, key); value && !value->empty())
                r.own.emplace_back(key, std::string(*value));
        return r;
    }
    // Each as "Setting<n>=name=value": names and values of any kind, in their order.
    const int count = record.GetInt(kDesktopSection, "Count", 0);
    if (count < 0 || count > kMaxRemembered) {
        r.damaged = true;
        return r;
    }
    for (int i = 1; i <= count; ++i) {
        const std::string entry = record.GetString(kDesktopSection, "Setting" + std::to_string(i), "");
        const auto equals = entry.find('=');
        if (equals != std::string::npos)
            r.own.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return r;
}

std::string Damaged(const std::string& recordPath)
{
    return "the record of the desktop's own pointer settings (" + recordPath +
           ", section [Desktop]) is damaged: the desktop's settings are left as they are; move the file away once "
           "they are as you want them";
}

// A desktop that looks for our mouse gets a few short tries after a plug (see MouseArrival).
bool Tries(PointerBackend& part, bool perDevice, MouseArrival arrival, const std::function<bool()>& call)
{
    const int tries = arrival == MouseArrival::JustPlugged ? 4 : 1;
    for (int i = 1;; ++i) {
        if (call())
            return true;
        if (!perDevice || !part.MissedDevice() || i == tries)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

bool HasDevicePart(const PointerSettings& own)
{
    const std::string prefix = CombinedPointer::kGlobalPrefix;
    for (const auto& [key, value] : own)
        if (key.rfind(prefix, 0) != 0)
            return true;
    return false;
}

bool Remember(const std::string& recordPath, const std::string& backend, const PointerSettings& own)
{
    return ini::IniFile::Update(recordPath, [&](ini::IniDocument& doc) {
        doc.SetString(kDesktopSection, "Backend", backend);
        doc.SetInt(kDesktopSection, "Count", static_cast<int32_t>(own.size()));
        for (std::size_t i = 0; i < own.size(); ++i)
            doc.SetString(kDesktopSection, "Setting" + std::to_string(i + 1), own[i].first + "=" + own[i].second);
        doc.SetInt(kDesktopSection, "Changed", 1);
    });
}

struct Result {
    std::string state = "refused";
    std::string desktop = "none";
    std::string error;
    std::string note;
};

void AddNote(std::string& notes, const std::string& note)
{
    if (!note.empty())
        notes += (notes.empty() ? "" : "; ") + note;
}

std::string Waiting(const std::string& missed, bool globalApplied)
{
    return missed + (globalApplied ? ": the settings for this mouse wait for it (those for every mouse are applied)"
                                   : ": the pointer settings wait for it");
}

// Remembers what is not remembered yet (the desktop holds ours, not its own, for the rest),
// then applies: the settings for every mouse always, our mouse's own once the desktop lists it.
Result Run(PointerBackend& backend, const Remembered& remembered, const PointerValues& values, MouseArrival arrival,
           const std::string& recordPath)
{
    Result result;
    PointerBackend* global = backend.GlobalPart();
    PointerBackend& device = *backend.DevicePart();
    const bool perDevice = backend.PerDevice();
    PointerSettings own = remembered.own;
    bool haveDevice = remembered.changed && (!global || HasDevicePart(own));
    bool grew = false;
    if (!remembered.changed && global) {
        PointerSettings globalOwn;
        if (!global->Read(globalOwn, result.error))
            return result;
        for (const auto& [key, value] : globalOwn)
            own.emplace_back(CombinedPointer::kGlobalPrefix + key, value);
        grew = true;
    }
    std::string missed;
    if (!haveDevice) {
        PointerSettings deviceOwn;
        std::string error;
        if (Tries(device, perDevice, arrival, [&] { return device.Read(deviceOwn, error); })) {
            own.insert(own.end(), deviceOwn.begin(), deviceOwn.end());
            haveDevice = grew = true;
        } else if (perDevice && device.MissedDevice()) {
            missed = error;
        } else {
            result.error = error;
            return result;
        }
    }
    if (grew && !Remember(recordPath, backend.Name(), own)) {
        result.error = "cannot remember the desktop's own values in " + recordPath;
        return result;
    }
    bool globalApplied = false;
    if (global) {
        if (!global->Apply(values, result.error))
            return result;
        globalApplied = true;
        result.desktop = backend.Name();
        AddNote(result.note, global->Note());
    }
    if (haveDevice) {
        std::string error;
        if (!Tries(device, perDevice, arrival, [&] { return device.Apply(values, error); })) {
            if (!perDevice || !device.MissedDevice()) {
                result.error = error;
                return result;
            }
            missed = error;
        } else {
            AddNote(result.note, device.Note());
        }
    }
    if (!missed.empty()) {
        result.state = "waiting";
        result.error = Waiting(missed, globalApplied);
        return result;
    }
    result.state = "applied";
    result.desktop = backend.Name();
    return result;
}

// What a desktop without a backend cannot take: everything.
constexpr const char* kEverything = "pointer speed, enhanced precision, wheel lines, double-click time";

void RecordOutcome(const std::string& recordPath, const std::string& state, const std::string& error,
                   const std::string& note = "", const std::string* cannotTake = nullptr)
{
    ini::IniFile::Update(recordPath, [&](ini::IniDocument& doc) {
        doc.SetString(kMouseSection, "Outcome", state);
        doc.SetString(kMouseSection, "Error", error);
        doc.SetString(kMouseSection, "Note", note);
        if (cannotTake)
            doc.SetString(kMouseSection, "CannotTake", *cannotTake);
    });
}

}  // namespace

std::vector<std::pair<std::string, std::string>> GnomeMouseSettings(const PointerValues& v)
{
    return GsettingsPointer(GsettingsPointer::Flavour::Gnome).Settings(v);
}

std::string PointerSettingsDesktop()
{
    return DetectPointerDesktop();
}

std::string PointerSettingsLimits()
{
    const auto backend = MakePointerBackend(DetectPointerDesktop());
    return backend ? backend->CannotSet() : "";
}

std::string ApplyPointerValues(const PointerValues& values, const std::string& recordPath, MouseArrival arrival)
{
    return ApplyPointerValues(MakePointerBackend(DetectPointerDesktop()).get(), values, recordPath, arrival);
}

bool RestoreDesktopPointer(const std::string& recordPath)
{
    return RestoreDesktopPointer(MakePointerBackend(DetectPointerDesktop()).get(), recordPath);
}

std::string ApplyPointerValues(PointerBackend* backend, const PointerValues& values, const std::string& recordPath,
                               MouseArrival arrival)
{
    // Without a record the desktop's own values could not be given back: leave them alone.
    if (recordPath.empty())
        return "none";
    Result result;
    if (!backend) {
        result.state = "not-taken";
        result.error = "this desktop takes no pointer settings from us";
    } else if (const Remembered remembered = Load(recordPath); remembered.damaged) {
        result.state = "damaged";
        result.error = Damaged(recordPath);
    } else if (remembered.changed && remembered.backend != backend->Name()) {
        result.error = "the " + remembered.backend + " desktop's own values wait to be put back in a " +
                       remembered.backend + " session";
    } else {
        result = Run(*backend, remembered, values, arrival, recordPath);
    }
    RecordPointerValues(recordPath, values, result.desktop);
    const std::string cannotTake = backend ? backend->CannotSet() : kEverything;
    RecordOutcome(recordPath, result.state, result.error, result.note, &cannotTake);
    return result.desktop;
}

bool RestoreDesktopPointer(PointerBackend* backend, const std::string& recordPath)
{
    if (recordPath.empty())
        return true;
    const Remembered remembered = Load(recordPath);
    if (!remembered.changed)
        return true;
    std::string error;
    std::string state = "refused";
    if (remembered.damaged) {
        state = "damaged";
        error = Damaged(recordPath);
    } else if (!backend || backend->Name() != remembered.backend) {
        error = "the desktop's own values wait for a " + remembered.backend + " session to be put back";
    } else if (backend->Restore(remembered.own, error)) {
        const std::size_t count = remembered.own.size();
        return ini::IniFile::Update(recordPath, [count](ini::IniDocument& doc) {
            doc.SetInt(kDesktopSection, "Changed", 0);
            doc.SetInt(kDesktopSection, "Count", 0);
            for (std::size_t i = 1; i <= count; ++i)
                doc.RemoveKey(kDesktopSection, "Setting" + std::to_string(i));
            doc.SetString(kMouseSection, "Outcome", "given-back");
            doc.SetString(kMouseSection, "Error", "");
        });
    }
    RecordOutcome(recordPath, state, error);
    return false;
}

PointerOutcome ReadPointerOutcome(const std::string& recordPath)
{
    PointerOutcome outcome;
    if (recordPath.empty())
        return outcome;
    const ini::IniDocument record = ini::IniFile::Load(recordPath);
    outcome.desktop = record.GetString(kMouseSection, "Desktop", "none");
    outcome.detail = record.GetString(kMouseSection, "Error", "");
    outcome.note = record.GetString(kMouseSection, "Note", "");
    outcome.cannotTake = record.GetString(kMouseSection, "CannotTake", "");
    outcome.state = record.GetString(kMouseSection, "Outcome", "");
    // Records from before outcomes were written.
    if (outcome.state.empty())
        outcome.state = !outcome.detail.empty() ? "refused" : outcome.desktop != "none" ? "applied" : "none";
    return outcome;
}

}  // namespace quillet::platform
