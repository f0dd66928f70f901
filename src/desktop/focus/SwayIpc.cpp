#include "desktop/focus/SwayIpc.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace quillet::platform {

namespace {
constexpr char kMagic[] = "i3-ipc";
constexpr qsizetype kMagicLength = 6;
}  // namespace

QByteArray SwayIpc::Frame(quint32 type, const QByteArray& payload)
{
    QByteArray frame(kMagic, kMagicLength);
    const quint32 header[2] = {static_cast<quint32>(payload.size()), type};
    frame.append(reinterpret_cast<const char*>(header), sizeof header);
    return frame + payload;
}

std::optional<SwayIpc::Header> SwayIpc::ReadHeader(const QByteArray& buffer)
{
    if (buffer.size() < kHeaderLength || !buffer.startsWith(QByteArray(kMagic, kMagicLength))) return std::nullopt;
    quint32 header[2];
    std::memcpy(header, buffer.constData() + kMagicLength, sizeof header);
    const qsizetype length = static_cast<qsizetype>(header[0]);
    if (length > kMaxPayload) return std::nullopt;
    return Header{length, header[1]};
}

std::optional<QByteArray> SwayIpc::Request(const QString& socketPath, quint32 type, int timeoutMs)
{
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path)) return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    const auto close = qScopeGuard([fd] { ::close(fd); });
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
    const QByteArray request = Frame(type, {});
    if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size()) return std::nullopt;
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray buffer;
    char chunk[4096];
    for (;;) {
        if (const auto header = ReadHeader(buffer); header && buffer.size() >= kHeaderLength + header->length)
            return buffer.mid(kHeaderLength, header->length);
        if (buffer.size() >= kHeaderLength && !ReadHeader(buffer)) return std::nullopt;
        pollfd wait{fd, POLLIN, 0};
        if (deadline.hasExpired() || ::poll(&wait, 1, int(deadline.remainingTime())) <= 0) return std::nullopt;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return std::nullopt;
        buffer.append(chunk, qsizetype(n));
    }
}

}  // namespace quillet::platform
