#ifndef MONOPANEL_TESTS_EMULATOR_PANEL_VIEW_SUPPORT_H
#define MONOPANEL_TESTS_EMULATOR_PANEL_VIEW_SUPPORT_H

// What the panel_view tests share: test images, polling, and writes to FIFOs.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace panel_view_test {

// A 16 x 4 binary PBM whose every raster byte is fill.
inline std::string image(uint8_t fill, int width = 16, int height = 4) {
    return "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
           std::string(static_cast<size_t>((width + 7) / 8) * height, static_cast<char>(fill));
}

// Polls until done() holds, for up to 30 seconds by default (sanitizer
// builds on a busy machine are slow to start).
inline bool eventually(const std::function<bool()>& done, int seconds = 30) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Writes every byte, however the FIFO's buffer fills.
inline bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (n > 0) done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace panel_view_test

#endif
