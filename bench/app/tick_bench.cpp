// The work of one update tick on the 400 x 300 display: composing the demo
// screen, converting it to RGBA (at scales 1, 2 and 4), and, for scale, a plain copy of as many
// bytes as the conversion writes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/demo_screen.h"
#include "app/display_size.h"
#include "emulator/frames/panel_look.h"
#include "renderer/low_level_render.h"

using namespace monopanel;

namespace {

void compose(benchmark::State& state) {
    std::vector<uint8_t> bits(bit_buffer_size);
    LowLevelRenderer renderer(bits.data(), display_width, display_height);
    // The longer line runs into the picture, the worst case for text.
    const std::string line = state.range(0) ? std::string(255, 'W') : std::string();
    bool inverted = false;
    for (auto _ : state) {
        compose_demo_screen(renderer, bits.data(), line.c_str(), inverted);
        inverted = !inverted;
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(compose)->ArgName("long_line")->Arg(0)->Arg(1);

void convert(benchmark::State& state) {
    std::vector<uint8_t> bits(bit_buffer_size);
    LowLevelRenderer renderer(bits.data(), display_width, display_height);
    compose_demo_screen(renderer, bits.data(), "HELLO", false);
    PanelLook look;
    look.theme = *find_panel_theme("epaper");
    look.scale = static_cast<int>(state.range(0));
    const size_t size = static_cast<size_t>(rgba_buffer_size) * look.scale * look.scale;
    std::vector<uint8_t> rgba(size);
    for (auto _ : state) {
        convert_to_rgba(bits.data(), display_width, display_height, look, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(convert)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4);

void copy_480000_bytes(benchmark::State& state) {
    std::vector<uint8_t> from(rgba_buffer_size, 0x5a);
    std::vector<uint8_t> to(rgba_buffer_size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), rgba_buffer_size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rgba_buffer_size);
}
BENCHMARK(copy_480000_bytes);

}  // namespace

BENCHMARK_MAIN();
