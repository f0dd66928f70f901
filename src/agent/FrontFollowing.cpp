#include "agent/FrontFollowing.h"

#include "agent/AgentTrace.h"
#include "desktop/focus/FrontWindowSelection.h"
#include "desktop/focus/FrontWindowSource.h"
#include "platform/window/ipc/BusThread.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quillet::agent {

FrontFollowing::FrontFollowing(device::Clock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    settleTimer_.setSingleShot(true);
    connect(&settleTimer_, &QTimer::timeout, this, &FrontFollowing::Settle);
}

FrontFollowing::~FrontFollowing()
{
    Stop();
}

void FrontFollowing::Start(ProgramFollower::Hooks hooks, int onMouse)
{
    const platform::FrontWindowChoice choice = platform::ChooseFrontWindowSource();
    auto source = platform::CreateFrontWindowSource(choice, nullptr);
    if (!source) {
        follower_ = std::make_unique<ProgramFollower>(std::move(hooks), onMouse);
        Trace("front window: " + choice.detail.toStdString());
        return;
    }
    Start(std::move(hooks), onMouse, std::move(source), choice.name);
    if (source_)
        Trace("front window: " + choice.detail.toStdString());
}

void FrontFollowing::Start(ProgramFollower::Hooks hooks, int onMouse,
                           std::unique_ptr<platform::FrontWindowSource> source, const QString& name)
{
    follower_ = std::make_unique<ProgramFollower>(std::move(hooks), onMouse);
    if (!busThread_)
        source->setParent(this);
    connect(source.get(), &platform::FrontWindowSource::frontChanged, this, &FrontFollowing::OnFrontChanged);
    bool started = false;
    ipc::MoveAndRun(source.get(), busThread_, [&] { started = source->start(); });
    if (!started) {
        std::fprintf(stderr, "hid: cannot tell the front window (%s): profiles do not follow programs\n",
                     source->error().toLocal8Bit().constData());
        ipc::DeleteOnItsThread(source.release());
        return;
    }
    sourceName_ = name;
    source_ = source.release();
}

void FrontFollowing::Stop()
{
    ipc::DeleteOnItsThread(source_);
    source_ = nullptr;
    settleTimer_.stop();
}

void FrontFollowing::Overridden(int onMouse)
{
    if (follower_)
        follower_->Overridden(onMouse);
}

void FrontFollowing::Resync(int onMouse)
{
    if (!follower_)
        return;
    settleTimer_.stop();
    follower_->Resync(onMouse);
}

std::string FrontFollowing::FrontProgram() const
{
    if (!follower_)
        return {};
    const FrontWindow& front = follower_->Front();
    return !front.executable.empty()    ? front.executable
           : !front.windowClass.empty() ? front.windowClass
                                        : front.instance;
}

bool FrontFollowing::ProgramInForce() const
{
    return follower_ && follower_->InForce() >= 0;
}

void FrontFollowing::OnFrontChanged(const platform::FrontWindowInfo& window)
{
    if (!follower_)
        return;
    const FrontWindow front{window.executable.toStdString(), window.instance.toStdString(),
                            window.windowClass.toStdString()};
    const int64_t now = clock_.NowMs();
    const int64_t due = follower_->FrontChanged(front, now);
    settleTimer_.start(static_cast<int>(due - now));
}

void FrontFollowing::Settle()
{
    if (!follower_)
        return;
    const int64_t now = clock_.NowMs();
    if (const auto due = follower_->Settle(now))
        settleTimer_.start(static_cast<int>(std::max<int64_t>(*due - now, 1)));
}

}  // namespace quillet::agent
