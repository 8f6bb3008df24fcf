#include "emulator/panel_view/frame_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace monopanel {

namespace {

constexpr size_t chunk_size = 65536;

// A FIFO without a writer, or a file that has no image yet, cannot be
// waited on with poll; it is looked at again after this long.
constexpr int retry_ms = 20;

constexpr int max_reads_per_tick = 64;

void nap(int ms) {
    const timespec pause{0, ms * 1000000L};
    nanosleep(&pause, nullptr);
}

}  // namespace

FrameSource::~FrameSource() {
    if (fd_ > STDIN_FILENO) close(fd_);
    if (fifo_writer_ >= 0) close(fifo_writer_);
}

bool FrameSource::open(const std::string& path, bool follow, std::string& error) {
    path_ = path;
    follow_ = follow;
    if (path == "-") {
        kind_ = Kind::standard_input;
        name_ = "standard input";
        fd_ = STDIN_FILENO;
        return true;
    }
    name_ = path;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISFIFO(info.st_mode)) {
        kind_ = Kind::fifo;
        // Opening a FIFO's read end waits for a writer unless non-blocking.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0 && follow)
            fifo_writer_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    } else if (S_ISREG(info.st_mode)) {
        kind_ = Kind::file;
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } else {
        error = path + " is neither a regular file nor a FIFO";
        return false;
    }
    if (fd_ < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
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
        if (result == PbmStream::Result::image)
            queue_.push_back(bits);
        else
            say(error);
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
    if (got == 0 && kind_ == Kind::fifo && (follow_ || !got_data_)) {
        if (wait_ms != 0) nap(retry_ms);
        return Read::nothing;
    }
    if (got == 0 && kind_ == Kind::file && follow_) return Read::nothing;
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

void FrameSource::reread_file() {
    // The file may have been replaced rather than rewritten: open it anew.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // gone for now; the last image stays
    close(fd_);
    fd_ = fd;
    stream_.reset();
    queue_.clear();
    uint8_t chunk[chunk_size];
    ssize_t got;
    while ((got = read(fd_, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) parse(chunk, static_cast<size_t>(got));
    }
}

bool FrameSource::wait_first(std::string& error) {
    if (kind_ == Kind::file && follow_) {
        bool told = false;
        for (;;) {
            if (file_changed()) reread_file();
            if (!queue_.empty()) break;
            if (!told) {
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
    }
    // From now on every image must have the first one's size, even after a
    // watched file starts again from byte 0.
    stream_.expect_size(stream_.width(), stream_.height());
    if (follow_) {
        current_ = queue_.back();
        queue_.clear();
    } else {
        // Taken in turn: the first image is current, the rest wait theirs.
        current_ = queue_.front();
        queue_.pop_front();
    }
    return true;
}

bool FrameSource::take_latest() {
    if (kind_ == Kind::file) {
        if (follow_ && file_changed()) reread_file();
    } else {
        // Bounded, so a writer faster than the reader cannot hold the tick.
        for (int reads = 0; reads < max_reads_per_tick && read_some(0) == Read::data; ++reads) {}
    }
    if (queue_.empty()) return false;
    current_ = queue_.back();
    queue_.clear();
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
