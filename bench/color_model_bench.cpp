// The shade function painters call a few times per paint: AdjustLumSat on system colours, and
// the two conversions it is made of.
#include <benchmark/benchmark.h>

#include "draw/color_model.h"

namespace {

// The pairs in use, on the colours they are applied to.
const struct {
    COLORREF colour;
    int lum;
    int sat;
} kShades[] = {
    {RGB(10, 36, 106), 50, -50},  {RGB(10, 36, 106), 70, -57},  {RGB(10, 36, 106), 80, -66},
    {RGB(10, 36, 106), 70, -66},  {RGB(10, 36, 106), 50, -66},  {RGB(212, 208, 200), 20, 0},
    {RGB(212, 208, 200), -10, 0}, {RGB(212, 208, 200), -15, 0}, {RGB(212, 208, 200), -20, 0},
    {RGB(212, 208, 200), -27, 0},
};

void BM_AdjustLumSat(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        const auto& s = kShades[i++ % std::size(kShades)];
        benchmark::DoNotOptimize(AdjustLumSat(s.colour, s.lum, s.sat));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_AdjustLumSat);

void BM_RGBtoHLS(benchmark::State& state) {
    COLORREF c = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RGBtoHLS(c));
        c = (c + 0x010307) & 0xFFFFFF;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_RGBtoHLS);

void BM_HLStoRGB(benchmark::State& state) {
    DWORD hls = 0x00FF0000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HLStoRGB(hls));
        hls = ((hls + 0x000307) & 0x00FFFF) | 0x00D30000;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_HLStoRGB);

} // namespace

BENCHMARK_MAIN();
