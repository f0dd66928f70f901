#include "desktop/pointer/DesktopPointer.h"

#include "platform/os/ini/IniFile.h"
#include "desktop/pointer/GsettingsPointer.h"
#include "desktop/pointer/PointerBackendChoice.h"

#include <chrono>
#include <functional>
#include <thread>

namespace quillet::platform {

namespace {

constexpr const char* kDesktopSection = "Desktop";  // the desktop's own values, while changed
constexpr const char* kMouseSection = "Mouse";      // what was applied last

// Records before the backends named no backend and kept GNOME's keys as they are.
constexpr const char* kOldGnomeKeys[] = {"speed", "accel-profile", "double-click"};

struct Remembered {
    bool changed = false;
    std::string backend;
    PointerSettings own;
};

Remembered Load(const std::string& recordPath)
{
    const ini::IniDocument record = ini::IniFile::Load(recordPath);
    Remembered r;
    r.changed = record.GetInt(kDesktopSection, "Changed", 0) == 1;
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
    for (int i = 1; i <= count; ++i) {
        const std::string entry = record.GetString(kDesktopSection, "Setting" + std::to_string(i), "");
        const auto equals = entry.find('=');
        if (equals != std::string::npos)
            r.own.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return r;
}

// A desktop that looks for our mouse gets a few short tries after a plug (see MouseArrival).
bool Tries(const PointerBackend& backend, MouseArrival arrival, const std::function<bool()>& call)
{
    const int tries = arrival == MouseArrival::JustPlugged ? 4 : 1;
    for (int i = 1;; ++i) {
        if (call())
            return true;
        if (!backend.PerDevice() || i == tries)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

// Remembers the desktop's values unless they are remembered already (the desktop then holds
// ours, not its own).
bool RememberDesktop(PointerBackend& backend, const std::string& recordPath, MouseArrival arrival, std::string& error)
{
    const Remembered remembered = Load(recordPath);
    if (remembered.changed) {
        if (remembered.backend == backend.Name())
            return true;
        error = "the " + remembered.backend + " desktop's own values wait to be put back in a " + remembered.backend +
                " session";
        return false;
    }
    PointerSettings own;
    if (!Tries(backend, arrival, [&] { return backend.Read(own, error); }))
        return false;
    const bool recorded = ini::IniFile::Update(recordPath, [&](ini::IniDocument& doc) {
        doc.SetString(kDesktopSection, "Backend", backend.Name());
        doc.SetInt(kDesktopSection, "Count", static_cast<int32_t>(own.size()));
        for (std::size_t i = 0; i < own.size(); ++i)
            doc.SetString(kDesktopSection, "Setting" + std::to_string(i + 1), own[i].first + "=" + own[i].second);
        doc.SetInt(kDesktopSection, "Changed", 1);
    });
    if (!recorded)
        error = "cannot remember the desktop's own values in " + recordPath;
    return recorded;
}

void RecordError(const std::string& recordPath, const std::string& error)
{
    if (!recordPath.empty())
        ini::WriteProfileString(recordPath, kMouseSection, "Error", error);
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
    std::string desktop = "none";
    std::string error;
    // Without a record the desktop's own values could not be given back: leave them alone.
    if (backend && !recordPath.empty()) {
        if (RememberDesktop(*backend, recordPath, arrival, error) &&
            Tries(*backend, arrival, [&] { return backend->Apply(values, error); }))
            desktop = backend->Name();
    }
    if (!recordPath.empty()) {
        RecordPointerValues(recordPath, values, desktop);
        RecordError(recordPath, error);
    }
    return desktop;
}

bool RestoreDesktopPointer(PointerBackend* backend, const std::string& recordPath)
{
    if (recordPath.empty())
        return true;
    const Remembered remembered = Load(recordPath);
    if (!remembered.changed)
        return true;
    std::string error;
    if (!backend || backend->Name() != remembered.backend) {
        error = "the desktop's own values wait for a " + remembered.backend + " session to be put back";
    } else if (backend->Restore(remembered.own, error)) {
        return ini::IniFile::Update(recordPath, [](ini::IniDocument& doc) {
            doc.SetInt(kDesktopSection, "Changed", 0);
            doc.SetInt(kDesktopSection, "Count", 0);
        });
    }
    RecordError(recordPath, error);
    return false;
}

}  // namespace quillet::platform
