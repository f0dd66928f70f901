#include "desktop/focus/SwayFrontWindow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <cstring>

namespace quillet::platform {

namespace {

// The IPC's frame: magic, payload length and message type (both native 32-bit), payload.
constexpr char kMagic[] = "i3-ipc";
constexpr qsizetype kMagicLength = 6;
constexpr qsizetype kHeaderLength = kMagicLength + 8;
constexpr quint32 kSubscribe = 2;
constexpr quint32 kWindowEvent = 0x80000003;
constexpr qsizetype kMaxPayload = 16 * 1024 * 1024;

QByteArray Frame(quint32 type, const QByteArray& payload)
{
    QByteArray frame(kMagic, kMagicLength);
    const quint32 header[2] = {static_cast<quint32>(payload.size()), type};
    frame.append(reinterpret_cast<const char*>(header), sizeof header);
    return frame + payload;
}

}  // namespace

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
    socket_->write(Frame(kSubscribe, QByteArrayLiteral("[\"window\"]")));
    socket_->flush();
    return true;
}

void SwayFrontWindow::readMessages()
{
    buffer_ += socket_->readAll();
    while (buffer_.size() >= kHeaderLength) {
        if (!buffer_.startsWith(QByteArray(kMagic, kMagicLength))) {
            // Out of step with the stream: nothing after this can be trusted.
            socket_->abort();
            buffer_.clear();
            return;
        }
        quint32 header[2];
        std::memcpy(header, buffer_.constData() + kMagicLength, sizeof header);
        const qsizetype length = static_cast<qsizetype>(header[0]);
        if (length > kMaxPayload) {
            socket_->abort();
            buffer_.clear();
            return;
        }
        if (buffer_.size() < kHeaderLength + length)
            return;
        const QByteArray payload = buffer_.mid(kHeaderLength, length);
        buffer_.remove(0, kHeaderLength + length);
        if (header[1] == kWindowEvent)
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
