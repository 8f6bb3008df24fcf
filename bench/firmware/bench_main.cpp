// Times every case on the MPS2 AN386 board under QEMU and writes one line per
// case over semihosting. Run with -icount shift=0, where each instruction
// takes 1 ns of virtual time: the board's CMSDK timer 0 counts down at
// 25 MHz, one tick per 40 instructions. A loop of known length checks that
// figure in the same run.
//
//   calibration <instructions> <ticks>
//   case <instructions per call, in tenths> <name>

#include <cstdint>

#include "cases.h"
#include "console_text.h"
#include "renderer/low_level_render.h"
#include "semihosting.h"

namespace {

// CMSDK APB timer 0: control, current value, reload value.
volatile uint32_t* const timer_ctrl = reinterpret_cast<volatile uint32_t*>(0x40000000u);
volatile uint32_t* const timer_value = reinterpret_cast<volatile uint32_t*>(0x40000004u);
volatile uint32_t* const timer_reload = reinterpret_cast<volatile uint32_t*>(0x40000008u);

void start_timer() {
    *timer_ctrl = 0;
    *timer_reload = 0xFFFFFFFFu;
    *timer_value = 0xFFFFFFFFu;
    *timer_ctrl = 1;  // enable, no interrupt
}

// The timer counts down: ticks since `earlier` is earlier - now.
uint32_t ticks_since(uint32_t earlier) { return earlier - *timer_value; }

// Exactly 2 * count instructions: a subtract and a taken branch per turn.
__attribute__((noinline)) void known_loop(uint32_t count) {
    __asm__ volatile(
        "1: subs %0, %0, #1\n"
        "   bne 1b\n"
        : "+r"(count)
        :
        : "cc");
}

uint8_t frame[400 * 300 / 8];

// Ticks of `repeat` calls of one case.
uint32_t time_case(monopanel::LowLevelRenderer& r, void (*draw)(monopanel::LowLevelRenderer&),
                   uint32_t repeat) {
    const uint32_t start = *timer_value;
    for (uint32_t i = 0; i < repeat; ++i) draw(r);
    return ticks_since(start);
}

}  // namespace

int main() {
    start_timer();
    char line[96];
    {
        constexpr uint32_t turns = 500000;
        const uint32_t start = *timer_value;
        known_loop(turns);
        const uint32_t ticks = ticks_since(start);
        char* end = put_text(line, "calibration ");
        end = put_number(end, 2 * turns);
        *end++ = ' ';
        end = put_number(end, ticks);
        *end++ = '\n';
        *end = '\0';
        semihosting::write(line);
    }
    monopanel::LowLevelRenderer r(frame, 400, 300);
    for (int c = 0; c < monopanel::bench::firmware_case_count; ++c) {
        const monopanel::bench::FirmwareCase& k = monopanel::bench::firmware_cases[c];
        r.clear_buffer();
        r.reset_clip_rect();
        // One call to size the run, then enough calls for about 2 million
        // instructions (50 000 ticks), which keeps a tick's 40 instructions
        // well below a part in a thousand of the total.
        const uint32_t once = time_case(r, k.draw, 1) + 1;
        uint32_t repeat = 50000u / once;
        if (repeat < 4) repeat = 4;
        if (repeat > 2000) repeat = 2000;
        const uint32_t ticks = time_case(r, k.draw, repeat);
        // Tenths of an instruction per call at 40 instructions a tick.
        const uint32_t tenths =
            static_cast<uint32_t>((static_cast<uint64_t>(ticks) * 400u + repeat / 2) / repeat);
        char* end = put_text(line, "case ");
        end = put_number(end, tenths);
        *end++ = ' ';
        end = put_text(end, k.name);
        *end++ = '\n';
        *end = '\0';
        semihosting::write(line);
    }
    return 0;
}
