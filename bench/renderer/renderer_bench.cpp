// Typical calls of each primitive on the 400 x 300 display. Besides the time
// per call, each benchmark reports the pixels it handles per second: the
// pixels a shape sets on a clear display, or the whole area for bitmaps,
// clear and invert, which decide every pixel they cover.
#include "renderer/low_level_render.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kBytes = kWidth * kHeight / 8;

using Call = std::function<void(LowLevelRenderer&)>;

// Pixels the call sets when drawn once on a clear display.
long pixels_set_by(const Call& call) {
    std::vector<uint8_t> buffer(kBytes, 0);
    LowLevelRenderer r(buffer.data(), kWidth, kHeight);
    call(r);
    long n = 0;
    for (const uint8_t b : buffer) n += static_cast<long>(std::bitset<8>(b).count());
    return n;
}

void run(benchmark::State& state, const Call& call, long pixels) {
    std::vector<uint8_t> buffer(kBytes, 0);
    LowLevelRenderer r(buffer.data(), kWidth, kHeight);
    for (auto _ : state) {
        call(r);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = benchmark::Counter(
        static_cast<double>(pixels) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void run_shape(benchmark::State& state, const Call& call) { run(state, call, pixels_set_by(call)); }

const std::vector<std::pair<int, int>> kPolygon = {{200, 10},  {330, 60},  {390, 150}, {330, 240},
                                                   {200, 290}, {70, 240},  {10, 150},  {70, 60}};

const std::vector<uint8_t>& picture() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(kBytes);
        std::mt19937 rng(1);
        for (auto& v : b) v = static_cast<uint8_t>(rng());
        return b;
    }();
    return bytes;
}

void BM_draw_line(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_line(0, 0, 399, 299, true); });
}
void BM_draw_rectangle(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_rectangle(0, 0, 400, 300, true); });
}
void BM_draw_filled_rectangle(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_filled_rectangle(0, 0, 400, 300, true); });
}
void BM_draw_rounded_rectangle(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_rounded_rectangle(20, 20, 360, 260, 40, true); });
}
void BM_draw_circle(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_circle(200, 150, 100, true); });
}
void BM_draw_filled_circle(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_filled_circle(200, 150, 100, true); });
}
void BM_draw_ellipse(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_ellipse(200, 150, 100, 50, true); });
}
void BM_draw_filled_ellipse(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_filled_ellipse(200, 150, 100, 50, true); });
}
void BM_draw_arc(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_arc(200, 150, 100, 0, 270, true); });
}
void BM_draw_triangle(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_triangle(0, 0, 399, 150, 50, 299, true); });
}
void BM_draw_filled_triangle(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_filled_triangle(0, 0, 399, 150, 50, 299, true); });
}
void BM_draw_polygon(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_polygon(kPolygon, true); });
}
void BM_draw_filled_polygon(benchmark::State& s) {
    run_shape(s, [](LowLevelRenderer& r) { r.draw_filled_polygon(kPolygon, true); });
}
void BM_draw_bitmap(benchmark::State& s) {
    run(s, [](LowLevelRenderer& r) { r.draw_bitmap(picture().data(), 0, 0, kWidth, kHeight, true); },
        kWidth * kHeight);
}
void BM_clear_buffer(benchmark::State& s) {
    run(s, [](LowLevelRenderer& r) { r.clear_buffer(); }, kWidth * kHeight);
}
void BM_invert_buffer(benchmark::State& s) {
    run(s, [](LowLevelRenderer& r) { r.invert_buffer(); }, kWidth * kHeight);
}

BENCHMARK(BM_draw_line);
BENCHMARK(BM_draw_rectangle);
BENCHMARK(BM_draw_filled_rectangle);
BENCHMARK(BM_draw_rounded_rectangle);
BENCHMARK(BM_draw_circle);
BENCHMARK(BM_draw_filled_circle);
BENCHMARK(BM_draw_ellipse);
BENCHMARK(BM_draw_filled_ellipse);
BENCHMARK(BM_draw_arc);
BENCHMARK(BM_draw_triangle);
BENCHMARK(BM_draw_filled_triangle);
BENCHMARK(BM_draw_polygon);
BENCHMARK(BM_draw_filled_polygon);
BENCHMARK(BM_draw_bitmap);
BENCHMARK(BM_clear_buffer);
BENCHMARK(BM_invert_buffer);

}  // namespace

BENCHMARK_MAIN();
