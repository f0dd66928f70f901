// Sends MsgApplyProfile to the running agent N times and prints the median and the spread of
// the round trip, and the median beyond the apply's fixed 300 ms pause.
#include "platform/window/ipc/TitledWindow.h"
#include "platform/window/ipc/WindowMessages.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const QString agent = QString::fromLatin1(quillet::ipc::kAgentTitle);
    if (!quillet::ipc::WindowExists(agent)) {
        std::fprintf(stderr, "agent_apply_timer: the agent is not running\n");
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!quillet::ipc::SendToWindow(agent, quillet::ipc::MsgApplyProfile, 0, 0))
            return 1;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("apply round trip: median %.2f ms, min %.2f ms, max %.2f ms (%d runs)\n", median, ms.front(),
                ms.back(), runs);
    std::printf("beyond the 300 ms pause: median %.2f ms, min %.2f ms\n", median - 300.0, ms.front() - 300.0);
    return 0;
}
