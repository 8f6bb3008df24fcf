#ifndef MONOPANEL_EMULATOR_PANEL_VIEW_FRAME_SOURCE_H
#define MONOPANEL_EMULATOR_PANEL_VIEW_FRAME_SOURCE_H

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "emulator/frames/pbm_stream.h"

namespace monopanel {

// Where panel_view's frames come from: standard input ("-"), a FIFO or a
// regular file, holding binary PBM images one after another. Nothing here
// blocks unless its name says it waits.
class FrameSource {
public:
    // How the source is read. follow: the window's way, showing the latest
    // image: a FIFO stays open across writers (a write end is held, so the
    // last writer leaving is no end), and a regular file is read again from
    // the start whenever it changes. Otherwise every image is taken in turn
    // and the stream ends at the end of the file, of standard input, or when
    // the FIFO's writers have all gone.
    bool open(const std::string& path, bool follow, std::string& error);
    ~FrameSource();

    // Where bad images are reported; the default prints to standard error.
    std::function<void(const std::string&)> report;

    // Waits for the first complete image, which fixes the panel size. False
    // with a message when the stream ends first.
    bool wait_first(std::string& error);

    // Takes what has arrived, without waiting; the latest complete image
    // becomes current. True when the current image changed.
    bool take_latest();

    // Waits for the next image and makes it current; false (current kept)
    // once the stream has ended.
    bool take_next();

    const std::vector<uint8_t>& current() const { return current_; }
    int width() const { return stream_.width(); }
    int height() const { return stream_.height(); }
    const std::string& name() const { return name_; }

private:
    enum class Kind { standard_input, fifo, file };
    enum class Read { data, nothing, ended };

    // Reads once; wait_ms -1 waits as long as it takes.
    Read read_some(int wait_ms);
    // Feeds the parser and queues its images, reporting its errors.
    void parse(const uint8_t* data, size_t size);
    bool file_changed();
    void reread_file();
    void say(const std::string& message);

    Kind kind_ = Kind::file;
    bool follow_ = false;
    std::string path_, name_;
    int fd_ = -1;
    int fifo_writer_ = -1;
    bool got_data_ = false;  // a FIFO's end counts only after a writer was there
    bool ended_ = false;
    PbmStream stream_;
    std::deque<std::vector<uint8_t>> queue_;
    std::vector<uint8_t> current_;
    // What a watched file was when it was last read.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        long long mtime_ns = -1;
        bool operator==(const Stamp& o) const {
            return device == o.device && inode == o.inode && size == o.size &&
                   mtime_ns == o.mtime_ns;
        }
    } stamp_;
};

}  // namespace monopanel

#endif
