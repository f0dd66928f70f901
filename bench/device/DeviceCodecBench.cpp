// Building and reading back the button report with full event lists on every button.
#include <benchmark/benchmark.h>

#include "device/codec/ButtonReport.h"
#include "device/codec/SettingsReport.h"

using namespace quillet;
using namespace quillet::device;

namespace {

ProfileSettings BusyProfile()
{
    ProfileSettings p = ProfileSettings::Defaults();
    for (int s = 0; s < 2; ++s) {
        ButtonAssignment& b = p.buttons[static_cast<std::size_t>(s)];
        b.function = fn::kMacro;
        for (std::size_t i = 0; i < kMaxMacroEvents; ++i)
            b.events[i] = i % 2 ? MacroEvent{255, 0, 20} : MacroEvent{0x14, 0, static_cast<uint16_t>(i % 4 == 0)};
        b.eventCount = kMaxMacroEvents;
    }
    return p;
}

void BM_BuildButtonReport(benchmark::State& state)
{
    const ProfileSettings p = BusyProfile();
    for (auto _ : state) benchmark::DoNotOptimize(BuildButtonReport(p));
}
BENCHMARK(BM_BuildButtonReport);

void BM_DecodeButtonReport(benchmark::State& state)
{
    const ProfileSettings p = BusyProfile();
    const ButtonReportBuild build = BuildButtonReport(p);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeButtonReport(build.bytes.data(), build.bytes.size(), p.buttons));
}
BENCHMARK(BM_DecodeButtonReport);

void BM_SettingsReportRoundTrip(benchmark::State& state)
{
    ProfileSettings p = ProfileSettings::Defaults();
    for (auto _ : state) {
        DecodeSettingsReport(BuildSettingsReport(p), p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_SettingsReportRoundTrip);

}  // namespace
