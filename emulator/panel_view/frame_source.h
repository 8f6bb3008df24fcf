#ifndef MONOPANEL_EMULATOR_PANEL_VIEW_FRAME_SOURCE_H
#define MONOPANEL_EMULATOR_PANEL_VIEW_FRAME_SOURCE_H

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "emulator/frames/pbm_stream.h"

namespace monopanel {

// Where panel_view's frames come from: standard input ("-"), a FIFO or a
// regular file, holding binary PBM images one after another. Nothing here
// blocks unless its name says it waits: every opening is non-blocking and
// checks the file's type first, so a path replaced by a device or a FIFO
// without a writer never holds the window.
class FrameSource {
public:
    // How the source is read. follow: the window's way, showing the latest
    // image. A FIFO or standard input is drained all the time by a thread of
    // its own, so writers are never held up by the window; a FIFO stays open
    // for writer after writer, and the image a writer leaves unfinished is
    // dropped with a message rather than completed by the next writer's
    // bytes. A regular file is read again whenever it changes: what an
    // appending writer added, or, when the file was replaced or is far ahead,
    // only its last few images' worth of bytes. Either way only the latest
    // complete image is kept. Otherwise every image is taken in turn and the
    // stream ends at the end of the file, of standard input, or when the
    // FIFO's writers have all gone.
    bool open(const std::string& path, bool follow, std::string& error);
    ~FrameSource();

    // Where bad images are reported; the default prints to standard error.
    // Always called from the thread that calls the functions below.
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
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

private:
    enum class Kind { standard_input, fifo, file };
    enum class Read { data, nothing, ended };

    // Reads once; wait_ms -1 waits as long as it takes.
    Read read_some(int wait_ms);
    // Feeds the parser: images go to the queue (in turn) or replace the
    // latest (follow); errors are reported.
    void parse(const uint8_t* data, size_t size);
    void say(const std::string& message);

    // A watched file.
    bool file_changed();
    void read_file_changes();

    // A followed FIFO or standard input, on the drain thread.
    void drain();
    // The writer of a FIFO has gone: true when a new read end is open.
    bool writer_ended();
    void start_drain();
    void stop_drain();
    // Hands what the drain thread found to this thread.
    bool collect();

    Kind kind_ = Kind::file;
    bool follow_ = false;
    bool draining_ = false;  // the drain thread owns the descriptor and the parser
    int width_ = 0, height_ = 0;
    std::string path_, name_;
    int fd_ = -1;
    bool got_data_ = false;  // a FIFO's end counts only after a writer was there
    bool ended_ = false;
    PbmStream stream_;
    std::deque<std::vector<uint8_t>> queue_;  // images in turn, when not following
    std::vector<uint8_t> latest_;             // when following
    bool have_latest_ = false;
    bool quiet_ = false;  // after a jump ahead: no reports until an image is found
    std::vector<uint8_t> current_;

    // Shared with the drain thread, under lock_.
    std::mutex lock_;
    std::vector<uint8_t> drained_;
    bool have_drained_ = false;
    bool drain_ended_ = false;
    int drained_width_ = 0, drained_height_ = 0;
    std::vector<std::string> drained_reports_;
    bool writer_left_ = false;  // a writer went away leaving an image unfinished
    std::thread drainer_;
    int stop_pipe_[2] = {-1, -1};

    // What a watched file was when it was last read, and how far.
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
    off_t read_to_ = 0;
    std::string refused_;  // why the path cannot be read now, once said
};

}  // namespace monopanel

#endif
