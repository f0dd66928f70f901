#pragma once
// The framing of sway's IPC ($SWAYSOCK): magic, payload length and message type (both native
// 32-bit), payload. Also one request and its reply, for callers that only ask once.

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillet::platform {

class SwayIpc {
public:
    static constexpr quint32 kGetWorkspaces = 1;
    static constexpr quint32 kSubscribe = 2;
    static constexpr quint32 kWindowEvent = 0x80000003;
    static constexpr qsizetype kHeaderLength = 14;
    // A longer payload is no reply of sway's: the stream is out of step.
    static constexpr qsizetype kMaxPayload = 16 * 1024 * 1024;

    struct Header {
        qsizetype length;
        quint32 type;
    };

    static QByteArray Frame(quint32 type, const QByteArray& payload);
    // The header of the frame that starts `buffer`; nullopt when the buffer is too short, does
    // not start with the magic or names a payload over kMaxPayload.
    static std::optional<Header> ReadHeader(const QByteArray& buffer);

    // Sends one request and waits for its reply's payload; nullopt when the socket cannot be
    // reached or no whole reply comes within `timeoutMs`.
    static std::optional<QByteArray> Request(const QString& socketPath, quint32 type, int timeoutMs);
};

}  // namespace quillet::platform
