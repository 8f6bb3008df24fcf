/*
 * Streams frames through giflib into a temporary file that takes the place of the target path only
 * when close succeeds. open writes the header, palette and loop extension, and each add_frame
 * appends a delay and one full image. A write error after the GIF has been opened goes through
 * fail, which closes the handle and drops the temporary file, so the recorder is then no longer
 * open. The running total of milliseconds ties the frames together, as each delay depends on those
 * before it.
 */
#include "emulator/frames/gif_recorder.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "emulator/frames/frame_picture.h"

namespace monopanel {

namespace {

GifColorType gif_color(PanelColor c) {
    GifColorType out;
    out.Red = c.r;
    out.Green = c.g;
    out.Blue = c.b;
    return out;
}

// Centiseconds from the start of the recording to the end of a frame,
// rounded to the nearest.
long centiseconds(long ms) { return (ms + 5) / 10; }

// The system's reason when the file itself failed, else the GIF library's.
std::string gif_reason(int code, int saved_errno) {
    // errno means something only for these three codes; with any other it could be left over from
    // an unrelated call.
    if ((code == E_GIF_ERR_OPEN_FAILED || code == E_GIF_ERR_WRITE_FAILED ||
         code == E_GIF_ERR_CLOSE_FAILED) &&
        saved_errno != 0)
        return std::string(": ") + std::strerror(saved_errno);
    const char* reason = GifErrorString(code);
    return reason != nullptr ? std::string(": ") + reason : "";
}

}  // namespace

// A recording that was never closed is still finished and renamed into place, but an error is lost
// here. Call close first where the outcome matters.
GifRecorder::~GifRecorder() {
    std::string ignored;
    close(ignored);
}

bool GifRecorder::fail(const char* what, std::string& error) {
    // errno and the library's code are read before anything else, since building the message may
    // change the first and EGifCloseFile frees the object holding the second.
    const int saved_errno = errno;
    const int code = gif_ != nullptr ? gif_->Error : 0;
    error = std::string("cannot ") + what + " " + path_ + gif_reason(code, saved_errno);
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
        // With gif_ null, a later close or the destructor has nothing to do, and add_frame reports
        // that no GIF is open.
        gif_ = nullptr;
    }
    discard();
    return false;
}

bool GifRecorder::open(const std::string& path, int width, int height, const PanelLook& look,
                       int delay_ms, std::string& error) {
    // A recording still open is finished first; if that fails, the new one is not started.
    if (gif_ != nullptr && !close(error)) return false;
    path_ = path;
    const int scale = look.scale < 1 ? 1 : look.scale;
    // GIF sizes are 16-bit.
    if (width <= 0 || height <= 0 || static_cast<long>(width) * scale > 65535 ||
        static_cast<long>(height) * scale > 65535) {
        error = "cannot record a " + std::to_string(width) + " x " + std::to_string(height) +
                " panel at scale " + std::to_string(scale) + " as a GIF";
        return false;
    }
    // Written under a name of its own in the same folder and renamed over
    // path only once it is whole, so a failure (a full disk, say) leaves an
    // earlier recording as it was. The file gets the mode the umask gives
    // any new file, not the temporary file's private one.
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = ".partial-XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    // mkostemp replaces the six X characters in place, so it needs a writable buffer that ends in
    // a null.
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    temp_path_ = name.data();
    // umask can be read only by setting it, so it is set to 0 and put back at once. A mask of 022
    // gives the file mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    int code = 0;
    // Cleared so that gif_reason, which takes 0 as no system reason, cannot report an old error.
    errno = 0;
    gif_ = EGifOpenFileHandle(fd, &code);
    if (gif_ == nullptr) {
        // Saved first, because closing and removing the file may overwrite errno.
        const int saved_errno = errno;
        close_fd_and_discard(fd);
        error = "cannot open " + path + " for writing" + gif_reason(code, saved_errno);
        return false;
    }
    width_ = width;
    height_ = height;
    scale_ = scale;
    delay_ms_ = delay_ms < 0 ? 0 : delay_ms;
    frames_ = 0;
    elapsed_ms_ = 0;
    line_.assign(static_cast<size_t>(width) * scale, 0);

    // Delays and looping need GIF89a.
    EGifSetGifVersion(gif_, true);
    GifColorType colors[2] = {gif_color(look.theme.clear), gif_color(look.theme.set)};
    ColorMapObject* map = GifMakeMapObject(2, colors);
    if (map == nullptr) return fail("make the palette for", error);
    const int described = EGifPutScreenDesc(gif_, width * scale, height * scale, 1, 0, map);
    // Freed before the result is checked, so the failure path does not leak it.
    GifFreeMapObject(map);
    if (described == GIF_ERROR) return fail("write", error);

    // The application extension that makes viewers loop: count 0 is forever.
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop_forever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof netscape, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof loop_forever, loop_forever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        return fail("write", error);
    return true;
}

bool GifRecorder::add_frame(const uint8_t* bits, std::string& error) {
    return add_frame(bits, delay_ms_, error);
}

bool GifRecorder::add_frame(const uint8_t* bits, int delay_ms, std::string& error) {
    if (gif_ == nullptr) {
        error = "no GIF is open";
        return false;
    }
    const long start = elapsed_ms_;
    elapsed_ms_ += delay_ms > 0 ? delay_ms : 0;
    GraphicsControlBlock control;
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // The delay is the difference of two rounded end times, not a rounded delay, so errors do not
    // add up. Frames of 16 ms end at 16, 32, 48, 64 and 80 ms, which round to 2, 3, 5, 6 and 8,
    // giving delays of 2, 1, 2, 1 and 2: 8 centiseconds for 80 ms.
    control.DelayTime = static_cast<int>(centiseconds(elapsed_ms_) - centiseconds(start));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
            GIF_ERROR ||
        EGifPutImageDesc(gif_, 0, 0, width_ * scale_, height_ * scale_, false, nullptr) ==
            GIF_ERROR)
        return fail("write", error);

    // Without a grid the rows hold only indices 0 and 1, which is all the two-colour palette has.
    const FramePicture picture(width_, height_, scale_);
    for (int y = 0; y < picture.height(); ++y) {
        // Palette entry 0 is the clear colour and 1 the set one, as the
        // picture's indices.
        picture.row(bits, y, line_.data());
        if (EGifPutLine(gif_, line_.data(), picture.width()) == GIF_ERROR)
            return fail("write", error);
    }
    ++frames_;
    return true;
}

bool GifRecorder::close(std::string& error) {
    if (gif_ == nullptr) return true;
    int code = 0;
    errno = 0;
    // Buffered data may reach the disk only here, so a full disk can first show at this point. The
    // rename must wait for this result.
    const int result = EGifCloseFile(gif_, &code);
    gif_ = nullptr;
    if (result == GIF_ERROR) {
        const int saved_errno = errno;
        discard();
        error = "cannot finish " + path_ + gif_reason(code, saved_errno);
        return false;
    }
    if (std::rename(temp_path_.c_str(), path_.c_str()) != 0) {
        // The message is made before discard, whose remove could change errno.
        error = "cannot finish " + path_ + ": " + std::strerror(errno);
        discard();
        return false;
    }
    temp_path_.clear();
    return true;
}

void GifRecorder::discard() {
    // An empty name means there is no file to drop, so calling this again does no harm.
    if (!temp_path_.empty()) std::remove(temp_path_.c_str());
    temp_path_.clear();
}

void GifRecorder::close_fd_and_discard(int fd) {
    ::close(fd);
    discard();
}

}  // namespace monopanel
