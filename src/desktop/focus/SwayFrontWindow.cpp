#include "desktop/focus/SwayFrontWindow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include "desktop/focus/SwayIpc.h"

namespace quillet::platform {

SwayFrontWindow::SwayFrontWindow(const QString& socketPath, QObject* parent)
    : FrontWindowSource(parent), socketPath_(socketPath)
{
}

bool SwayFrontWindow::start()
{
    socket_ = new QLocalSocket(this);
    socket_->connectToServer(socketPath_);
    if (!socket_->waitForConnected(1000)) {
        error_ = QStringLiteral("cannot reach the compositor's IPC socket %1: %2").arg(socketPath_, socket_->errorString());
        return false;
    }
    connect(socket_, &QLocalSocket::readyRead, this, &SwayFrontWindow::readMessages);
    socket_->write(SwayIpc::Frame(SwayIpc::kSubscribe, QByteArrayLiteral("[\"window\"]")));
    socket_->flush();
    return true;
}

void SwayFrontWindow::readMessages()
{
    buffer_ += socket_->readAll();
    while (buffer_.size() >= SwayIpc::kHeaderLength) {
        const std::optional<SwayIpc::Header> header = SwayIpc::ReadHeader(buffer_);
        if (!header) {
            // Out of step with the stream, or no reply of sway's: nothing after this can be trusted.
            socket_->abort();
            buffer_.clear();
            return;
        }
        const qsizetype length = header->length;
        if (buffer_.size() < SwayIpc::kHeaderLength + length)
            return;
        const QByteArray payload = buffer_.mid(SwayIpc::kHeaderLength, length);
        buffer_.remove(0, SwayIpc::kHeaderLength + length);
        if (header->type == SwayIpc::kWindowEvent)
            if (const auto info = FromWindowEvent(payload))
                Q_EMIT frontChanged(*info);
    }
}

std::optional<FrontWindowInfo> SwayFrontWindow::FromWindowEvent(const QByteArray& json)
{
    const QJsonObject event = QJsonDocument::fromJson(json).object();
    if (event.value(QStringLiteral("change")).toString() != QStringLiteral("focus"))
        return std::nullopt;
    const QJsonObject container = event.value(QStringLiteral("container")).toObject();
    FrontWindowInfo info;
    // JSON numbers are doubles: one that is no whole number in range names no process.
    info.executable = ExecutableOfProcess(container.value(QStringLiteral("pid")).toInteger(0));
    const QString appId = container.value(QStringLiteral("app_id")).toString();
    if (!appId.isEmpty()) {
        info.instance = appId;
        info.windowClass = appId;
    } else {
        const QJsonObject x11 = container.value(QStringLiteral("window_properties")).toObject();
        info.instance = x11.value(QStringLiteral("instance")).toString();
        info.windowClass = x11.value(QStringLiteral("class")).toString();
    }
    return info;
}

}  // namespace quillet::platform
