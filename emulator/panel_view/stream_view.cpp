#include "emulator/panel_view/stream_view.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "emulator/controller_models/panel_stream.h"
#include "emulator/panel_emulator.h"
#include "emulator/run/frame_outputs.h"
#include "emulator/run/glass_panel.h"

namespace monopanel {
namespace {

// The stream's text a line at a time, read as it comes (headless) or only
// what is there already (the window, which must not wait for a writer).
// Standard input is shared with the shell, so its flags stay as they are:
// the window asks poll() whether a read would wait.
class StreamLines {
public:
    StreamLines(int fd, bool blocking) : fd_(fd), blocking_(blocking) {}

    // The next whole line, without its newline. False when none is there
    // yet (or, at the end, after the last one, which may lack a newline).
    bool next(std::string& line) {
        for (;;) {
            const std::size_t newline = buffer_.find('\n', start_);
            if (newline != std::string::npos) {
                line = buffer_.substr(start_, newline - start_);
                start_ = newline + 1;
                return true;
            }
            if (ended_) {
                if (start_ >= buffer_.size()) return false;
                line = buffer_.substr(start_);
                start_ = buffer_.size();
                return true;
            }
            buffer_.erase(0, start_);
            start_ = 0;
            if (!blocking_) {
                pollfd ready{fd_, POLLIN, 0};
                if (poll(&ready, 1, 0) <= 0) return false;
            }
            char chunk[4096];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                buffer_.append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0) {
                // A FIFO read without blocking also reads 0 before its first
                // writer; only a blocking read's 0 is the end for certain.
                if (blocking_)
                    ended_ = true;
                else
                    return false;
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK) ended_ = true;
                if (!blocking_) return false;
            }
        }
    }

    bool ended() const { return ended_; }

private:
    int fd_;
    bool blocking_;
    bool ended_ = false;
    std::string buffer_;
    std::size_t start_ = 0;
};

}  // namespace

int run_stream_view(PanelOptions options, const std::string& path) {
    const char* program = options.program.c_str();
    int fd = STDIN_FILENO;
    if (path == "-") {
        options.read_terminal = false;
    } else {
        fd = open(path.c_str(), O_RDONLY | (options.headless ? 0 : O_NONBLOCK));
        if (fd < 0) {
            std::fprintf(stderr, "%s: %s: %s\n", program, path.c_str(), std::strerror(errno));
            return 1;
        }
    }
    // The model alone: the stream's bytes stand in for the driver's.
    const std::unique_ptr<GlassPanel> panel = make_glass_panel(options, false);
    GlassPanel& glass = *panel;
    PanelStreamReader reader(glass.model());
    StreamLines lines(fd, options.headless);
    bool failed = false;
    const bool headless = options.headless;
    const std::string program_name = options.program;

    PanelScreen screen;
    screen.title = "panel_view: " + options.panel + " " + (path == "-" ? "standard input" : path);
    screen.compose = [&](LowLevelRenderer& renderer, const PanelTick& tick) {
        std::string line, error;
        const std::size_t before = glass.model().pending_events();
        while (!failed && lines.next(line)) {
            line += '\n';
            if (!reader.feed(line.data(), line.size(), error)) {
                std::fprintf(stderr, "%s: %s\n", program_name.c_str(), error.c_str());
                failed = true;
            }
            if (headless && glass.model().pending_events() > before) break;
        }
        glass.collect(tick.cycle);
        for (const std::string& warning : glass.take_warnings())
            std::fprintf(stderr, "%s: %s\n", program_name.c_str(), warning.c_str());
        glass.take_events();
        renderer.set_text_color(true);
        renderer.draw_bitmap(glass.glass_bits(), 0, 0, Glass::width, Glass::height, false);
    };
    // The frame is the glass already; the run itself shows it as it is.
    options.panel = "ideal";
    int status = run_panel_emulator(options, screen);
    if (fd != STDIN_FILENO) close(fd);
    FrameOutputs log_output(options, Glass::width, Glass::height);
    if (!log_output.refresh_log(glass.log())) status = 1;
    if (log_output.differed() && status == 0) status = 1;
    if (failed && status == 0) status = 1;
    return status;
}

}  // namespace monopanel
