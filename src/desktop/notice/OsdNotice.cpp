#include "desktop/notice/OsdNotice.h"

#include "profile/DpiTable.h"

#include "platform/os/ini/IniFile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>

namespace quillet::agent {

namespace {
constexpr int kShownMs = 2000;
}

OsdNotice::OsdNotice(QObject* parent) : QObject(parent) {}

QString OsdNotice::Summary(const ProfileSettings& profile, int slot)
{
    if (!profile.name.empty())
        return QString::fromStdString(profile.name);
    return QStringLiteral("Profile %1").arg(slot + 1);
}

QString OsdNotice::Body(Event event, const ProfileSettings& profile, const QString& why)
{
    if (event == Event::NotSwitched)
        return QStringLiteral("Not switched to this profile: ") + why;
    const int stage = std::clamp(profile.dpiCurrent, 0, kStageCount - 1);
    const int dpi = configurator::DpiFigure(profile.dpiValue[static_cast<std::size_t>(stage)]);
    const QString figure = dpi > 0 ? QStringLiteral("%1 DPI").arg(dpi) : QStringLiteral("off");
    const QString line = QStringLiteral("DPI stage %1 of %2: %3").arg(stage + 1).arg(kStageCount).arg(figure);
    return event == Event::ProfileApplied ? QStringLiteral("Profile applied. ") + line : line;
}

void OsdNotice::ShowIfEnabled(const std::string& settingsPath, Event event, const ProfileSettings& profile, int slot,
                              const QString& why)
{
    // Validation turns anything but 0 into 1.
    if (!settingsPath.empty() && ini::GetProfileInt(settingsPath, "Setting", "Show_OSD", 1) == 0)
        return;
    Send(Summary(profile, slot), Body(event, profile, why));
}

void OsdNotice::Send(const QString& summary, const QString& body)
{
    if (inFlight_) {
        // Sent as soon as the previous notice's id is known, so that it replaces it.
        queued_ = true;
        queuedSummary_ = summary;
        queuedBody_ = body;
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Without a running service the call fails at once instead of starting one.
    call.setAutoStartService(false);
    const QVariantMap hints{{QStringLiteral("suppress-sound"), true},
                            {QStringLiteral("transient"), true},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(0))},
                            {QStringLiteral("category"), QStringLiteral("device")},
                            {QStringLiteral("desktop-entry"), QStringLiteral("norvale-quillet")}};
    call << QStringLiteral("Norvale Quillet") << shownId_ << QStringLiteral("norvale-quillet") << summary << body
         << QStringList() << hints << kShownMs;
    inFlight_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isValid())
            shownId_ = reply.value();
        w->deleteLater();
        inFlight_ = false;
        if (queued_) {
            queued_ = false;
            Send(queuedSummary_, queuedBody_);
        }
    });
}

}  // namespace quillet::agent
