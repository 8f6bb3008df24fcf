#include "emulator/panel_view/frame_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "emulator/frames/pbm_format.h"
#include "emulator/run/panel_screen.h"

namespace monopanel {

namespace {

constexpr size_t chunk_size = 65536;

// A FIFO without a writer, or a file that has no image yet, cannot be
// waited on with poll; it is looked at again after this long.
constexpr int retry_ms = 20;

// The drain thread wakes this often even when poll reports nothing: a
// writer's end is not always reported to a read end opened after it came.
constexpr int drain_wake_ms = 50;

void nap(int ms) {
    const timespec pause{0, ms * 1000000L};
    nanosleep(&pause, nullptr);
}

// Bytes of one image of the panel's size with the longest header allowed.
off_t image_bytes(int width, int height) {
    return static_cast<off_t>(pbm_max_header + pbm_raster_size(width, height));
}

// What a watched file is read for at most at one change: a few images of
// the panel's size, or before the size is known the largest image there can
// be. Never the whole of a file that is larger than that.
off_t read_window(int width, int height) {
    if (width > 0 && height > 0) return 3 * image_bytes(width, height);
    return 2 * image_bytes(largest_panel_side, largest_panel_side);
}

bool acceptable(const struct stat& info) { return S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode); }

// Opens path for reading without ever waiting (a FIFO without a writer, a
// device), after making sure it is a regular file or a FIFO; -1 with a
// message otherwise. The type is checked before opening (opening a device
// can itself do something) and again on what was opened.
int open_checked(const std::string& path, struct stat& info, std::string& error,
                 bool* missing = nullptr, bool file_only = false) {
    if (missing != nullptr) *missing = false;
    if (stat(path.c_str(), &info) != 0) {
        if (missing != nullptr) *missing = errno == ENOENT;
        error = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    if (!acceptable(info)) {
        error = path + " is neither a regular file nor a FIFO";
        return -1;
    }
    // Not even opened: a writer waiting for a reader would take this one
    // for it, and lose its bytes when it goes.
    if (file_only && !S_ISREG(info.st_mode)) {
        error = path + " is a FIFO now, not a regular file";
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    if (fstat(fd, &info) != 0 || !acceptable(info)) {
        close(fd);
        error = path + " is neither a regular file nor a FIFO";
        return -1;
    }
    // It may have been swapped for a FIFO between the two looks.
    if (file_only && !S_ISREG(info.st_mode)) {
        close(fd);
        error = path + " is a FIFO now, not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

FrameSource::~FrameSource() {
    stop_drain();
    if (fd_ > STDIN_FILENO) close(fd_);
}

bool FrameSource::open(const std::string& path, bool follow, std::string& error) {
    path_ = path;
    follow_ = follow;
    stream_.limit_side(largest_panel_side);
    if (path == "-") {
        kind_ = Kind::standard_input;
        name_ = "standard input";
        fd_ = STDIN_FILENO;
        return true;
    }
    name_ = path;
    struct stat info;
    fd_ = open_checked(path, info, error);
    if (fd_ < 0) return false;
    kind_ = S_ISFIFO(info.st_mode) ? Kind::fifo : Kind::file;
    return true;
}

void FrameSource::say(const std::string& message) {
    if (report) {
        report(message);
    } else {
        std::fprintf(stderr, "panel_view: %s: %s\n", name_.c_str(), message.c_str());
        std::fflush(stderr);
    }
}

void FrameSource::parse(const uint8_t* data, size_t size) {
    stream_.feed(data, size);
    std::vector<uint8_t> bits;
    int width = 0, height = 0;
    std::string error;
    for (;;) {
        const PbmStream::Result result = stream_.next(bits, width, height, error);
        if (result == PbmStream::Result::none) return;
        if (result == PbmStream::Result::image) quiet_ = false;
        if (result == PbmStream::Result::error && quiet_) continue;
        if (draining_) {
            const std::lock_guard<std::mutex> hold(lock_);
            if (result == PbmStream::Result::image) {
                drained_.swap(bits);
                drained_width_ = width;
                drained_height_ = height;
                have_drained_ = true;
            } else {
                drained_reports_.push_back(error);
            }
        } else if (result == PbmStream::Result::error) {
            say(error);
        } else if (follow_) {
            latest_.swap(bits);
            have_latest_ = true;
        } else {
            queue_.push_back(bits);
        }
    }
}

FrameSource::Read FrameSource::read_some(int wait_ms) {
    if (ended_) return Read::ended;
    // Standard input may be a terminal or a pipe shared with other
    // processes, so it is never made non-blocking: poll says when a read
    // will not wait.
    if (kind_ != Kind::file) {
        pollfd ready{fd_, POLLIN, 0};
        const int n = poll(&ready, 1, wait_ms);
        if (n == 0) return Read::nothing;
        if (n < 0) return errno == EINTR ? Read::nothing : Read::ended;
    }
    uint8_t chunk[chunk_size];
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got > 0) {
        got_data_ = true;
        parse(chunk, static_cast<size_t>(got));
        return Read::data;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return Read::nothing;
    // A FIFO reads as ended while no writer has opened it yet; only after a
    // writer came and went is that the end of the stream.
    if (got == 0 && kind_ == Kind::fifo && !got_data_) {
        if (wait_ms != 0) nap(retry_ms);
        return Read::nothing;
    }
    std::string cut;
    if (stream_.unfinished(cut)) say(cut);
    ended_ = true;
    return Read::ended;
}

bool FrameSource::file_changed() {
    struct stat info;
    Stamp now;
    if (stat(path_.c_str(), &info) == 0) {
        now.device = info.st_dev;
        now.inode = info.st_ino;
        now.size = info.st_size;
        now.mtime_ns =
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }
    if (now == stamp_) return false;
    stamp_ = now;
    return true;
}

void FrameSource::read_file_changes() {
    const Stamp before = stamp_;
    if (!file_changed()) return;
    // The path may now name another file, or something that is not a file
    // at all: open it anew, checking its type every time.
    struct stat info;
    std::string error;
    bool missing = false;
    const int fd = open_checked(path_, info, error, &missing, true);
    if (fd < 0) {
        // Gone (being replaced, say) or unusable for now: the last image
        // stays, and why it is unusable is said once.
        if (!missing && error != refused_) say(error + "; waiting for a regular file");
        refused_ = missing ? "" : error;
        return;
    }
    refused_.clear();
    if (fd_ > STDIN_FILENO) close(fd_);
    fd_ = fd;

    // The same file grown: read on from where the last reading stopped.
    // Otherwise from the start; and either way never more than the last
    // read_window bytes, so a huge file costs no more than a small one.
    const bool grown = info.st_dev == before.device && info.st_ino == before.inode &&
                       info.st_size >= read_to_ && before.size >= 0;
    off_t from = grown ? read_to_ : 0;
    const off_t window = read_window(stream_.width(), stream_.height());
    if (info.st_size - from > window) {
        from = info.st_size - window;
        // Somewhere inside an image, most likely: on to the next "P4".
        stream_.reset(static_cast<uint64_t>(from), false);
        quiet_ = true;
    } else if (!grown) {
        stream_.reset();
        quiet_ = false;
    }
    uint8_t chunk[chunk_size];
    off_t at = from;
    while (at < info.st_size) {
        const size_t want = static_cast<size_t>(
            info.st_size - at < static_cast<off_t>(chunk_size) ? info.st_size - at : chunk_size);
        const ssize_t got = pread(fd_, chunk, want, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        parse(chunk, static_cast<size_t>(got));
        at += got;
    }
    read_to_ = at;
}

bool FrameSource::writer_ended() {
    std::string cut;
    if (stream_.unfinished(cut)) {
        const std::lock_guard<std::mutex> hold(lock_);
        drained_reports_.push_back("the writer went away: " + cut + "; dropped");
        writer_left_ = true;
    }
    // The next writer's bytes start a stream of their own: nothing of this
    // writer's is completed with them.
    stream_.reset();
    got_data_ = false;
    // A fresh read end, opened before the old one is closed so that the
    // FIFO and anything a new writer has already written stay; unlike the
    // old one it does not keep reporting the writer's end.
    struct stat info;
    std::string error;
    const int fd = open_checked(path_, info, error);
    if (fd < 0 || !S_ISFIFO(info.st_mode)) {
        if (fd >= 0) close(fd);
        const std::lock_guard<std::mutex> hold(lock_);
        drained_reports_.push_back(fd < 0 ? error : path_ + " is no longer a FIFO");
        return false;
    }
    close(fd_);
    fd_ = fd;
    return true;
}

void FrameSource::drain() {
    uint8_t chunk[chunk_size];
    for (;;) {
        pollfd ready[2] = {{fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        if (poll(ready, 2, drain_wake_ms) < 0 && errno != EINTR) break;
        if (ready[1].revents != 0) return;
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        if (got > 0) {
            got_data_ = true;
            parse(chunk, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got == 0 && kind_ == Kind::fifo) {
            // No writer: none yet (wait for one), or the last one has gone.
            if (got_data_ && !writer_ended()) break;
            continue;
        }
        // Standard input has ended, or cannot be read.
        std::string cut;
        if (stream_.unfinished(cut)) {
            const std::lock_guard<std::mutex> hold(lock_);
            drained_reports_.push_back(cut);
        }
        break;
    }
    const std::lock_guard<std::mutex> hold(lock_);
    drain_ended_ = true;
}

void FrameSource::start_drain() {
    if (draining_ || pipe2(stop_pipe_, O_CLOEXEC) != 0) return;
    draining_ = true;
    drainer_ = std::thread([this] { drain(); });
}

void FrameSource::stop_drain() {
    if (!draining_) return;
    (void)!write(stop_pipe_[1], "x", 1);
    drainer_.join();
    draining_ = false;
    close(stop_pipe_[0]);
    close(stop_pipe_[1]);
}

bool FrameSource::collect() {
    std::vector<std::string> reports;
    bool changed = false;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        reports.swap(drained_reports_);
        if (have_drained_) {
            current_.swap(drained_);
            width_ = drained_width_;
            height_ = drained_height_;
            have_drained_ = false;
            changed = true;
        }
    }
    for (const std::string& message : reports) say(message);
    return changed;
}

bool FrameSource::wait_first(std::string& error) {
    bool told = false;
    if (kind_ == Kind::file && follow_) {
        for (;;) {
            read_file_changes();
            if (have_latest_) break;
            if (!told) {
                say("waiting for a complete image");
                told = true;
            }
            nap(retry_ms);
        }
        current_.swap(latest_);
        have_latest_ = false;
    } else if (follow_) {
        start_drain();
        for (;;) {
            if (collect()) return true;
            bool ended = false, left = false;
            {
                const std::lock_guard<std::mutex> hold(lock_);
                ended = drain_ended_ && !have_drained_;
                left = writer_left_;
            }
            if (ended) {
                collect();
                error = name_ + " ended without a complete image";
                return false;
            }
            // A writer left only part of the first image: say that the
            // window waits for another.
            if (left && !told) {
                say("waiting for a complete image");
                told = true;
            }
            nap(retry_ms);
        }
    } else {
        while (queue_.empty()) {
            if (read_some(-1) == Read::ended) {
                error = name_ + " ended without a complete image";
                return false;
            }
        }
        // Taken in turn: the first image is current, the rest wait theirs.
        current_ = queue_.front();
        queue_.pop_front();
    }
    width_ = stream_.width();
    height_ = stream_.height();
    // From now on every image must have the first one's size, even after a
    // watched file starts again from byte 0.
    stream_.expect_size(width_, height_);
    return true;
}

bool FrameSource::take_latest() {
    if (draining_) return collect();
    if (kind_ == Kind::file && follow_) read_file_changes();
    if (!have_latest_) return false;
    current_.swap(latest_);
    have_latest_ = false;
    return true;
}

bool FrameSource::take_next() {
    while (queue_.empty()) {
        if (read_some(-1) == Read::ended) return false;
    }
    current_ = queue_.front();
    queue_.pop_front();
    return true;
}

}  // namespace monopanel
