// LoadStore and SaveStore on a full six-profile store with macros in every button.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "profile/ProfileStore.h"

namespace {

struct StoreFolder {
    std::string dir;
    std::string path;
    quillet::StoreImage image;
    StoreFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quillet-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        path = dir + "/Quillet";
        for (int p = 0; p < quillet::kProfileSlots; ++p) {
            image.profiles[p].name = "Profile " + std::to_string(p);
            for (auto& b : image.profiles[p].buttons) {
                b.function = quillet::fn::kMacro;
                b.eventCount = 92;
                for (auto& e : b.events) e = {0x1E, 0, 1};
            }
        }
        quillet::SaveStore(path, image);
    }
    ~StoreFolder() { std::filesystem::remove_all(dir); }
};

void BM_LoadStore(benchmark::State& state)
{
    StoreFolder f;
    for (auto _ : state) {
        quillet::StoreImage image;
        quillet::LoadStore(f.path, image);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

void BM_SaveStore(benchmark::State& state)
{
    StoreFolder f;
    for (auto _ : state) benchmark::DoNotOptimize(quillet::SaveStore(f.path, f.image));
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond);

}  // namespace
