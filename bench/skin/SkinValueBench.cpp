// Reading one value of the default skin file, as every paint does for each text and picture.

#include <benchmark/benchmark.h>

#include "skin/values/SkinFile.h"
#include "skin/values/SkinRect.h"

namespace {

void BM_ReadSkinValue(benchmark::State& state)
{
    quillet::skin::SetSkinFile(QUILLET_SKIN_FILE);
    for (auto _ : state) benchmark::DoNotOptimize(quillet::skin::ReadSkinValue("WARN_POS", "12"));
}
BENCHMARK(BM_ReadSkinValue);

void BM_ParseSkinRect(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(quillet::skin::ParseSkinRect("btnPng_Apply,20,30,80,24,Apply,TRUE"));
}
BENCHMARK(BM_ParseSkinRect);

}  // namespace

BENCHMARK_MAIN();
