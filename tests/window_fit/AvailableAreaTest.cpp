// The free area under sway: the focused workspace of a get_workspaces reply, asked over the IPC
// socket with a bounded wait.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "configurator/AvailableArea.h"
#include "desktop/focus/SwayIpc.h"

using quillet::configurator::AvailableArea;
using quillet::platform::SwayIpc;

TEST(AvailableArea, TheFocusedWorkspaceIsTheArea)
{
    struct Case {
        const char* json;
        std::optional<QRect> area;
    } cases[] = {
        {R"([{"focused":false,"rect":{"x":0,"y":0,"width":1,"height":1}},
             {"focused":true,"rect":{"x":0,"y":30,"width":1280,"height":690}}])", QRect(0, 30, 1280, 690)},
        {R"([{"focused":false,"rect":{"x":0,"y":30,"width":1280,"height":690}}])", std::nullopt},
        {R"([{"focused":true,"rect":{"x":0,"y":30,"width":0,"height":690}}])", std::nullopt},
        {R"([{"focused":true}])", std::nullopt},
        {R"({"focused":true,"rect":{"x":0,"y":30,"width":1280,"height":690}})", std::nullopt},  // not a list
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AvailableArea::FocusedWorkspace(c.json), c.area) << c.json;
}

namespace {

// A one-connection IPC server in a thread of its own: the request waits for its reply.
class OneReplyServer {
public:
    OneReplyServer(const QString& path, QByteArray reply) : reply_(std::move(reply))
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof address.sun_path - 1);
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 1) == 0;
        thread_ = std::thread([this] {
            const int peer = ::accept(fd_, nullptr, nullptr);
            if (peer < 0) return;
            char buffer[64];
            const ssize_t n = ::read(peer, buffer, sizeof buffer);
            request_ = QByteArray(buffer, n > 0 ? int(n) : 0);
            // In two pieces, the second a little later.
            const qsizetype half = reply_.size() / 2;
            (void)!::send(peer, reply_.constData(), size_t(half), MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            (void)!::send(peer, reply_.constData() + half, size_t(reply_.size() - half), MSG_NOSIGNAL);
            // Open until the client is done with it.
            while (::read(peer, buffer, sizeof buffer) > 0) {
            }
            ::close(peer);
        });
    }
    ~OneReplyServer()
    {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    bool ok() const { return ok_; }
    QByteArray request() const { return request_; }

private:
    QByteArray reply_;
    QByteArray request_;
    int fd_ = -1;
    bool ok_ = false;
    std::thread thread_;
};

}  // namespace

TEST(SwayIpc, RequestReadsTheWholeReplyOrGivesUpInTime)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTemporaryDir dir;
    const QByteArray payload = R"([{"focused":true,"rect":{"x":0,"y":30,"width":1280,"height":690}}])";
    {
        OneReplyServer server(dir.filePath("good.sock"), SwayIpc::Frame(SwayIpc::kGetWorkspaces, payload));
        ASSERT_TRUE(server.ok());
        EXPECT_EQ(SwayIpc::Request(dir.filePath("good.sock"), SwayIpc::kGetWorkspaces, 2000), payload);
        EXPECT_EQ(server.request(), SwayIpc::Frame(SwayIpc::kGetWorkspaces, {}));
    }
    {
        OneReplyServer server(dir.filePath("bad.sock"), "not-ipc" + payload);
        ASSERT_TRUE(server.ok());
        EXPECT_EQ(SwayIpc::Request(dir.filePath("bad.sock"), SwayIpc::kGetWorkspaces, 2000), std::nullopt);
    }
    {
        // A reply that says it is longer than it is: the wait ends at the deadline.
        QByteArray cut = SwayIpc::Frame(SwayIpc::kGetWorkspaces, payload);
        cut.chop(5);
        OneReplyServer server(dir.filePath("cut.sock"), cut);
        ASSERT_TRUE(server.ok());
        EXPECT_EQ(SwayIpc::Request(dir.filePath("cut.sock"), SwayIpc::kGetWorkspaces, 200), std::nullopt);
    }
    EXPECT_EQ(SwayIpc::Request(dir.filePath("none.sock"), SwayIpc::kGetWorkspaces, 200), std::nullopt);
}
