// One image per measured call: it draws that call once, so the image's code
// beyond the image that calls nothing (BENCH_CASE=case_nothing) is what the
// call costs in flash. The build names the case in BENCH_CASE.

#include <cstdint>

#include "cases.h"
#include "renderer/low_level_render.h"

#ifndef BENCH_CASE
#error "BENCH_CASE names the case to draw, e.g. case_circle"
#endif

namespace {
uint8_t frame[400 * 300 / 8];
}

int main() {
    monopanel::LowLevelRenderer r(frame, 400, 300);
    monopanel::bench::BENCH_CASE(r);
    __asm__ volatile("" : : "r"(frame) : "memory");
    return 0;
}
