#include "TestMouse.h"

#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "UhidNode.h"

namespace quillet::testmouse {

TestMouse::TestMouse(sim::MouseDescription description) : description_(std::move(description)) {}

TestMouse::~TestMouse() { Stop(); }

bool TestMouse::Start(std::string& error)
{
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    for (std::size_t i = 0; i < description_.nodes.size(); ++i) {
        const auto decide = [this](bool set, const std::vector<uint8_t>& report) {
            std::lock_guard lock(mutex_);
            if (silent_) return Reply::Silence;
            if (refusals_ > 0) {
                --refusals_;
                return Reply::Refuse;
            }
            if (set) {
                requests_.NoteSet(report);
                if (IsFactoryReset(report)) resetPending_ = true;
            }
            return Reply::Answer;
        };
        const auto note = [this](const std::string& line) { requests_.NoteLine(line); };
        nodes_.push_back(std::make_unique<UhidNode>(static_cast<int>(i), description_.nodes[i], decide, note));
    }
    if (!Plug(error)) return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void TestMouse::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    if (thread_.joinable()) thread_.join();
    Unplug();
    if (wake_ >= 0) ::close(wake_);
    wake_ = -1;
}

bool TestMouse::Stopping() const
{
    std::lock_guard lock(mutex_);
    return stop_;
}

void TestMouse::Wake()
{
    const uint64_t one = 1;
    if (wake_ >= 0) [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
}

void TestMouse::Unplug()
{
    std::lock_guard lock(nodesMutex_);
    for (auto& node : nodes_) node->Destroy();
    Wake();
}

bool TestMouse::Plug(std::string& error)
{
    std::lock_guard lock(nodesMutex_);
    for (auto& node : nodes_)
        if (!node->Create(error)) return false;
    Wake();
    return true;
}

void TestMouse::RefuseNext(int n)
{
    std::lock_guard lock(mutex_);
    refusals_ = n;
}

void TestMouse::SetSilent(bool silent)
{
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

bool TestMouse::SendInput(std::size_t node, const std::vector<uint8_t>& report)
{
    std::lock_guard lock(nodesMutex_);
    return node < nodes_.size() && nodes_[node]->SendInput(report);
}

void TestMouse::Serve()
{
    for (;;) {
        std::vector<pollfd> fds{{wake_, POLLIN, 0}};
        std::vector<UhidNode*> served;
        {
            std::lock_guard lock(nodesMutex_);
            if (Stopping()) return;
            for (auto& node : nodes_)
                if (node->Created()) {
                    fds.push_back({node->Fd(), POLLIN, 0});
                    served.push_back(node.get());
                }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) {
            uint64_t count;
            [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
            continue;  // the set of nodes may have changed
        }
        std::lock_guard lock(nodesMutex_);
        // A node destroyed meanwhile has another fd (or none): serve only those still the same.
        for (std::size_t i = 0; i < served.size(); ++i)
            if (fds[i + 1].revents && served[i]->Created() && served[i]->Fd() == fds[i + 1].fd) served[i]->Serve();
        bool reset = false;
        {
            std::lock_guard stateLock(mutex_);
            reset = std::exchange(resetPending_, false);
        }
        if (reset)
            for (auto& node : nodes_) node->RestoreAnswers();
    }
}

}  // namespace quillet::testmouse
