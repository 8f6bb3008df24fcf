#ifndef MONOPANEL_EMULATOR_GIF_RECORDER_H
#define MONOPANEL_EMULATOR_GIF_RECORDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "emulator/frames/panel_look.h"

// giflib's handle, declared as giflib does.
struct GifFileType;

namespace monopanel {

// Records frames into an animated GIF that loops forever: a two-colour
// palette from the theme (index 0 clear, 1 set), the look's scale, and every
// frame shown for delay_ms. GIF delays are whole centiseconds, so each
// frame's delay is rounded with the remainder carried into the next one: the
// recording keeps the real pace on average. Viewers show delays under 20 ms
// (and 0) more slowly, at about 100 ms, whatever the file says.
class GifRecorder {
public:
    GifRecorder() = default;
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;
    ~GifRecorder();

    bool open(const std::string& path, int width, int height, const PanelLook& look, int delay_ms,
              std::string& error);
    // bits: one packed 1-bpp frame of the size given to open.
    bool add_frame(const uint8_t* bits, std::string& error);
    // The same, shown for delay_ms instead of the delay given to open.
    bool add_frame(const uint8_t* bits, int delay_ms, std::string& error);
    // Finishes the file; a recorder that is not open closes successfully.
    bool close(std::string& error);

    bool is_open() const { return gif_ != nullptr; }
    long frame_count() const { return frames_; }

private:
    bool fail(const char* what, std::string& error);

    GifFileType* gif_ = nullptr;
    // Drops the file being written; the one at path_ stays as it was.
    void discard();
    void close_fd_and_discard(int fd);

    std::string path_;
    std::string temp_path_;  // where the recording is written until it is whole
    int width_ = 0, height_ = 0, scale_ = 1, delay_ms_ = 0;
    long frames_ = 0;
    long elapsed_ms_ = 0;  // the sum of the delays so far, in milliseconds
    std::vector<uint8_t> line_;
};

}  // namespace monopanel

#endif
