// Latency from a DPI button press on the simulated mouse to the message the reader posts.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "device/HidLink.h"
#include "device/sim/SimulatedMouse.h"

using namespace quillet;

namespace {

void BM_DpiPressToMessage(benchmark::State& state)
{
    auto mouse = std::make_shared<device::SimulatedMouse>();
    device::HidLink link(mouse);
    std::mutex m;
    std::condition_variable cv;
    int received = 0;
    link.StartLink([&](uint32_t, uintptr_t, intptr_t) {
        std::lock_guard lock(m);
        ++received;
        cv.notify_all();
    });
    for (auto _ : state) {
        state.PauseTiming();  // let the reader go back to waiting in its read
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        state.ResumeTiming();
        std::unique_lock lock(m);
        const int before = received;
        lock.unlock();
        mouse->PressDpiButton();
        lock.lock();
        cv.wait(lock, [&] { return received > before; });
    }
}
BENCHMARK(BM_DpiPressToMessage)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
