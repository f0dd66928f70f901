#include "desktop/pointer/KwinPointer.h"

#include "desktop/pointer/DesktopTool.h"
#include "desktop/pointer/KdeConfigFile.h"
#include "desktop/pointer/PointerMouse.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <algorithm>

namespace quillet::platform {

namespace {

const QString kService = QStringLiteral("org.kde.KWin");
const QString kManagerPath = QStringLiteral("/org/kde/KWin/InputDevice");
const QString kManager = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString kDevice = QStringLiteral("org.kde.KWin.InputDevice");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kCallTimeoutMs = 5000;
constexpr const char* kRc = "kcminputrc";

// Runtime property and kcminputrc key of each value.
struct Setting {
    const char* property;
    const char* rcKey;
};
constexpr Setting kSettings[] = {{"pointerAcceleration", "PointerAcceleration"},
                                 {"pointerAccelerationProfileFlat", "PointerAccelerationProfile"},
                                 {"scrollFactor", "ScrollFactor"}};

bool Get(const QString& path, const QString& interface, const char* property, QVariant& value, std::string& error)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("Get"));
    call << interface << QString::fromLatin1(property);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        error = "KWin: reading " + path.toStdString() + " " + property + ": " + reply.errorMessage().toStdString();
        return false;
    }
    value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return true;
}

bool Set(const QString& sysName, const char* property, const QVariant& value, std::string& error)
{
    const QString path = kManagerPath + QLatin1Char('/') + sysName;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("Set"));
    call << kDevice << QString::fromLatin1(property) << QVariant::fromValue(QDBusVariant(value));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error = "KWin: setting " + path.toStdString() + " " + property + ": " + reply.errorMessage().toStdString();
        return false;
    }
    return true;
}

// A name that would leave its group header, or start a line, in kcminputrc.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '[' || c == ']';
    });
}

// Only a group this program writes, with a plain number, is given back: the record is a file.
bool IsOurRcEntry(const std::string& group, const std::string& value)
{
    const std::string prefix = "Libinput][";
    if (group.rfind(prefix, 0) != 0)
        return false;
    std::string rest = group.substr(prefix.size());
    for (int id = 0; id < 2; ++id) {
        const auto end = rest.find("][");
        if (end == 0 || end == std::string::npos ||
            !std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(end), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        rest = rest.substr(end + 2);
    }
    return IsPlainName(rest) && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

std::string RcGroup(uint32_t vendor, uint32_t product, const std::string& name)
{
    // Written as [Libinput][vendor][product][name].
    return "Libinput][" + std::to_string(vendor) + "][" + std::to_string(product) + "][" + name;
}

// The three values as KWin's properties and as kcminputrc's texts.
struct Values {
    double acceleration = 0;
    bool flat = false;
    double scrollFactor = 1;
};

std::string RcText(const Setting& s, const Values& v)
{
    if (s.property == kSettings[0].property)
        return DecimalText(v.acceleration, 3);
    if (s.property == kSettings[1].property)
        return v.flat ? "1" : "2";  // libinput's profile numbers
    return DecimalText(v.scrollFactor, 3);
}

bool SetDevice(const std::string& sysName, const Values& v, bool scroll, std::string& error)
{
    const QString name = QString::fromStdString(sysName);
    return Set(name, "pointerAcceleration", v.acceleration, error) &&
           Set(name, "pointerAccelerationProfileFlat", v.flat, error) &&
           Set(name, "pointerAccelerationProfileAdaptive", !v.flat, error) &&
           (!scroll || Set(name, "scrollFactor", v.scrollFactor, error));
}

double Number(const std::string& text, double fallback)
{
    try {
        return text.empty() ? fallback : std::stod(text);
    } catch (...) {
        return fallback;
    }
}

}  // namespace

std::string KwinPointer::CannotSet() const
{
    return "a wheel that scrolls a page; the double-click time goes to every mouse";
}

bool KwinPointer::OurDevices(std::vector<Device>& devices, std::string& error) const
{
    QVariant names;
    std::string refused;
    NoteDeviceListed(true);
    if (!Get(kManagerPath, kManager, "devicesSysNames", names, error))
        return false;
    for (const QString& sysName : names.toStringList()) {
        const QString path = kManagerPath + QLatin1Char('/') + sysName;
        QVariant vendor, product, pointer, name;
        if (!Get(path, kDevice, "vendor", vendor, error) || !Get(path, kDevice, "product", product, error) ||
            !Get(path, kDevice, "pointer", pointer, error) || !Get(path, kDevice, "name", name, error))
            return false;
        if (!pointer.toBool() || !IsOurMouse(vendor.toUInt(), product.toUInt()))
            continue;
        // Its kcminputrc group is named after it: a name that would break out of the group is
        // not used (KWin writes such names its own way).
        const std::string text = name.toString().toStdString();
        if (IsPlainName(text))
            devices.push_back({sysName.toStdString(), text, vendor.toUInt(), product.toUInt()});
        else
            refused = "KWin names this mouse's device " + sysName.toStdString() +
                      " with control characters or brackets: its settings are left alone";
    }
    NoteDeviceListed(!devices.empty() || !refused.empty());
    if (devices.empty())
        error = refused.empty() ? "KWin lists no pointer of this mouse" : refused;
    return !devices.empty();
}

bool KwinPointer::Read(PointerSettings& own, std::string& error)
{
    std::vector<Device> devices;
    if (!OurDevices(devices, error))
        return false;
    own.clear();
    for (const Device& d : devices) {
        const QString path = kManagerPath + QLatin1Char('/') + QString::fromStdString(d.sysName);
        QVariant acceleration, flat, scroll;
        if (!Get(path, kDevice, "pointerAcceleration", acceleration, error) ||
            !Get(path, kDevice, "pointerAccelerationProfileFlat", flat, error) ||
            !Get(path, kDevice, "scrollFactor", scroll, error))
            return false;
        const std::string group = RcGroup(d.vendor, d.product, d.name);
        own.emplace_back("device", d.sysName);
        own.emplace_back("ids", std::to_string(d.vendor) + ":" + std::to_string(d.product));
        own.emplace_back("group", group);
        own.emplace_back("pointerAcceleration", DecimalText(acceleration.toDouble(), 3));
        own.emplace_back("pointerAccelerationProfileFlat", flat.toBool() ? "1" : "0");
        own.emplace_back("scrollFactor", DecimalText(scroll.toDouble(), 3));
        for (const Setting& s : kSettings)
            own.emplace_back(std::string("rc.") + s.rcKey, KdeConfigValue(kRc, group, s.rcKey));
    }
    return true;
}

bool KwinPointer::Apply(const PointerValues& v, std::string& error)
{
    std::vector<Device> devices;
    if (!OurDevices(devices, error))
        return false;
    Values values;
    values.acceleration = std::clamp((v.pointerSpeed - 10) / 10.0, -1.0, 1.0);
    values.flat = v.acceleration == 0;
    const bool scroll = v.wheelScrollLines != kWheelScrollPage;
    // Three lines a notch is the wheel's own step.
    values.scrollFactor = scroll ? v.wheelScrollLines / 3.0 : 1.0;
    std::string note;
    for (const Device& d : devices) {
        if (!SetDevice(d.sysName, values, scroll, error))
            return false;
        const std::string group = RcGroup(d.vendor, d.product, d.name);
        for (const Setting& s : kSettings) {
            if (s.property == kSettings[2].property && !scroll)
                continue;
            switch (SetKdeConfigValue(kRc, group, s.rcKey, RcText(s, values))) {
            case KdeWrite::Written: break;
            case KdeWrite::Immutable:
                note += (note.empty() ? "" : "; ") + std::string("kcminputrc keeps ") + s.rcKey +
                        " of this mouse: it is marked immutable ([$i])";
                break;
            case KdeWrite::Failed: error = "cannot write kcminputrc"; return false;
            }
        }
    }
    SetNote(note);
    return true;
}

bool KwinPointer::Restore(const PointerSettings& own, std::string& error)
{
    // The devices KWin lists now: ours may have gone, and its sysName may name another device.
    std::vector<Device> present;
    std::string ignored;
    OurDevices(present, ignored);
    auto value = [&](std::size_t at, const char* key) {
        for (std::size_t i = at + 1; i < own.size() && own[i].first != "device"; ++i)
            if (own[i].first == key)
                return own[i].second;
        return std::string();
    };
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i].first != "device")
            continue;
        const std::string sysName = own[i].second;
        const std::string ids = value(i, "ids");
        const bool here = std::any_of(present.begin(), present.end(), [&](const Device& d) {
            return d.sysName == sysName && std::to_string(d.vendor) + ":" + std::to_string(d.product) == ids;
        });
        Values v;
        v.acceleration = Number(value(i, "pointerAcceleration"), 0);
        v.flat = value(i, "pointerAccelerationProfileFlat") == "1";
        v.scrollFactor = Number(value(i, "scrollFactor"), 1);
        if (here && !SetDevice(sysName, v, true, error))
            return false;
        // The file as it was, also keys it did not have.
        const std::string group = value(i, "group");
        for (const Setting& s : kSettings) {
            const std::string rc = value(i, (std::string("rc.") + s.rcKey).c_str());
            if (group.empty() || !IsOurRcEntry(group, rc))
                continue;
            if (SetKdeConfigValue(kRc, group, s.rcKey, rc) == KdeWrite::Failed) {
                error = "cannot write kcminputrc";
                return false;
            }
        }
    }
    return true;
}

void NotifyKdeMouseSettings()
{
    // KGlobalSettings' "settings changed", mouse category.
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/KGlobalSettings"),
                                                     QStringLiteral("org.kde.KGlobalSettings"),
                                                     QStringLiteral("notifyChange"));
    signal << 3 << 0;
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace quillet::platform
