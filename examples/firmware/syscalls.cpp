// The few system calls that newlib needs when a program uses the heap or
// aborts. The minimal image references none of them, so the linker drops
// them there.

#include <cerrno>
#include <cstdint>

#include "semihosting.h"

extern "C" {

extern char end;           // first byte after .bss, from the linker script
extern char __heap_limit;  // where the stack's reserve begins

// Hands out heap memory from the end of .bss up to the stack's reserve.
void* _sbrk(intptr_t increment) {
    static char* top = &end;
    if (increment > &__heap_limit - top || increment < &end - top) {
        errno = ENOMEM;
        return reinterpret_cast<void*>(-1);
    }
    char* previous = top;
    top += increment;
    return previous;
}

[[noreturn]] void _exit(int status) { semihosting::exit(status); }

// There is one program and no signals: a signal to it ends it.
int _kill(int, int) { semihosting::exit(1); }

int _getpid() { return 1; }
}
