#ifndef MONOPANEL_EXAMPLES_FIRMWARE_SEMIHOSTING_H
#define MONOPANEL_EXAMPLES_FIRMWARE_SEMIHOSTING_H

#include <cstdint>

// Output and exit through the debugger (or QEMU) by Arm semihosting: the
// program traps with BKPT 0xAB and the host carries out the request. Only
// usable while a semihosting host is attached; on a bare board the trap
// stops the core.
namespace semihosting {

// Writes a NUL-terminated string to the host's console.
void write(const char* text);

// Writes size bytes of any value, zero included, to the host's console.
void write_bytes(const uint8_t* data, uint32_t size);

// Ends the program: status 0 reports success, anything else failure.
[[noreturn]] void exit(int status);

}  // namespace semihosting

#endif
