#include "configurator/AvailableArea.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include "desktop/focus/SwayIpc.h"

namespace quillet::configurator {

namespace {
// A compositor that does not answer at once costs the start no more than this.
constexpr int kSwayWaitMs = 300;
}  // namespace

QRect AvailableArea::Of(const QScreen& screen)
{
    const QByteArray sway = qgetenv("SWAYSOCK");
    if (!sway.isEmpty()) {
        // Also for X11 clients of sway: it publishes no work area to them either.
        if (const auto reply = platform::SwayIpc::Request(QString::fromLocal8Bit(sway), platform::SwayIpc::kGetWorkspaces, kSwayWaitMs))
            if (const auto rect = FocusedWorkspace(*reply)) return *rect;
    }
    return screen.availableGeometry();
}

std::optional<QRect> AvailableArea::FocusedWorkspace(const QByteArray& json)
{
    for (const QJsonValue& value : QJsonDocument::fromJson(json).array()) {
        const QJsonObject workspace = value.toObject();
        if (!workspace.value(QStringLiteral("focused")).toBool()) continue;
        const QJsonObject r = workspace.value(QStringLiteral("rect")).toObject();
        const QRect rect(r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
                         r.value(QStringLiteral("width")).toInt(), r.value(QStringLiteral("height")).toInt());
        if (rect.isEmpty()) return std::nullopt;
        return rect;
    }
    return std::nullopt;
}

}  // namespace quillet::configurator
