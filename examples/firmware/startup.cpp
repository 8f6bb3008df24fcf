// Start-up for a Cortex-M4 without an operating system: the vector table,
// the reset handler that prepares memory and the FPU before main, and a
// fault handler that reports instead of hanging.

#include <cstdint>
#include <cstring>

#include "semihosting.h"

extern "C" {
// Defined by the linker script.
extern uint32_t __stack_top;
extern uint32_t __data_start;
extern uint32_t __data_end;
extern const uint32_t __data_load;
extern uint32_t __bss_start;
extern uint32_t __bss_end;
extern void (*__preinit_array_start[])();
extern void (*__preinit_array_end[])();
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();

int main();
void reset_handler();
}

namespace {

[[noreturn]] void fault_handler() {
    semihosting::write("firmware: fault\n");
    semihosting::exit(1);
}

using Handler = void (*)();

// The core reads the initial stack pointer and the reset address from here.
// The remaining system exceptions (NMI to SysTick) all report a fault.
__attribute__((section(".vectors"), used)) const Handler vector_table[16] = {
    reinterpret_cast<Handler>(&__stack_top),
    reset_handler,
    fault_handler,  // NMI
    fault_handler,  // HardFault
    fault_handler,  // MemManage
    fault_handler,  // BusFault
    fault_handler,  // UsageFault
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    fault_handler,  // SVCall
    fault_handler,  // DebugMonitor
    nullptr,
    fault_handler,  // PendSV
    fault_handler,  // SysTick
};

}  // namespace

extern "C" void reset_handler() {
    // Full access to the FPU (coprocessors 10 and 11) before any floating
    // point instruction: the code is built for hard float.
    volatile uint32_t& cpacr = *reinterpret_cast<volatile uint32_t*>(0xE000ED88);
    cpacr = cpacr | (0xFu << 20);
    asm volatile("dsb\n\tisb" ::: "memory");

    const size_t data_bytes = static_cast<size_t>(reinterpret_cast<char*>(&__data_end) -
                                                  reinterpret_cast<char*>(&__data_start));
    std::memcpy(&__data_start, &__data_load, data_bytes);
    const size_t bss_bytes = static_cast<size_t>(reinterpret_cast<char*>(&__bss_end) -
                                                 reinterpret_cast<char*>(&__bss_start));
    std::memset(&__bss_start, 0, bss_bytes);

    for (auto f = __preinit_array_start; f != __preinit_array_end; ++f) (*f)();
    for (auto f = __init_array_start; f != __init_array_end; ++f) (*f)();

    semihosting::exit(main());
}
