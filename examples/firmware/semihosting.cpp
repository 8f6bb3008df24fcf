#include "semihosting.h"

namespace semihosting {
namespace {

constexpr uint32_t sys_writec = 0x03;
constexpr uint32_t sys_write0 = 0x04;
constexpr uint32_t sys_exit = 0x18;
// Reasons that SYS_EXIT reports: the program ended normally, or stopped on
// an error.
constexpr uint32_t application_exit = 0x20026;
constexpr uint32_t run_time_error = 0x20023;

uint32_t call(uint32_t operation, const void* argument) {
    register uint32_t r0 asm("r0") = operation;
    register const void* r1 asm("r1") = argument;
    asm volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

}  // namespace

void write(const char* text) { call(sys_write0, text); }

void write_bytes(const uint8_t* data, uint32_t size) {
    // SYS_WRITE0 stops at a zero byte, and a SYS_WRITE to the ":tt" handle
    // would go to QEMU's standard output rather than the console; SYS_WRITEC
    // puts any byte on the console itself, one call a byte.
    for (uint32_t i = 0; i < size; ++i) call(sys_writec, data + i);
}

void exit(int status) {
    // On 32-bit Arm the reason is passed directly, not in a block, so only
    // success or failure reaches the host.
    const uint32_t reason = status == 0 ? application_exit : run_time_error;
    call(sys_exit, reinterpret_cast<const void*>(reason));
    for (;;) {}
}

}  // namespace semihosting
