// The reader of reference frames on any file content: it either refuses the
// file with a message or gives a frame of the size it names.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "emulator/frames/frame_files.h"

namespace monopanel {

int fuzz_one(const uint8_t* data, size_t size) {
    // A file in memory, reached through its path like any reference.
    static const int fd = memfd_create("reference.pbm", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();

    std::vector<uint8_t> bits;
    int width = 0, height = 0;
    std::string error;
    if (read_pbm(path, bits, width, height, error)) {
        if (width < 1 || height < 1 || !error.empty()) std::abort();
        if (bits.size() != (static_cast<size_t>(width) * height + 7) / 8) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}

}  // namespace monopanel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return monopanel::fuzz_one(data, size);
}
