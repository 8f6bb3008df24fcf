// Preloaded into a program: the first XOpenDisplay of the process it was
// loaded into fails, as on a server that refuses one client too many.
// Processes forked from it (the display probe's child) open displays as
// usual.

#include <dlfcn.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {

const pid_t loaded_into = getpid();
bool failed_once = false;

}  // namespace

extern "C" Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    if (getpid() == loaded_into && !failed_once) {
        failed_once = true;
        return nullptr;
    }
    return real(name);
}
