/*
 * Reads and writes packed frames as PBM files, writes them as PNG pictures and compares two of
 * them. Reading goes through open_regular and read_open_file, which closes the descriptor whether
 * the read works or fails; only then is the header parsed and the raster unpacked. The writers
 * check the size first, so a refused frame leaves the target file alone. A packed frame runs on
 * from row to row without padding, while a binary PBM starts each row on a new byte, so the two
 * layouts need converting.
 */
#include "emulator/frames/frame_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "emulator/frames/frame_picture.h"
#include "emulator/frames/pbm_format.h"
#include "emulator/frames/png_writer.h"
#include "renderer/packed_frame.h"

namespace monopanel {

namespace {

bool valid_size(int width, int height, const std::string& path, std::string& error) {
    if (width > 0 && height > 0 && width <= pbm_max_side && height <= pbm_max_side) return true;
    error = path + ": cannot store a " + std::to_string(width) + " x " + std::to_string(height) +
            " frame";
    return false;
}

// Opens a regular file for reading. Anything else (a device, a FIFO, a
// directory) is refused without reading a byte: opening never waits, and the
// type is checked on what was opened. -1 with a message when it cannot.
int open_regular(const std::string& path, off_t& size, std::string& error) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_CLOEXEC keeps the
    // descriptor out of programs started later by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        error = path + " is not a regular file";
        return -1;
    }
    size = info.st_size;
    return fd;
}

// Reads fd to its end or to `most` bytes, whichever comes first, and closes it.
bool read_open_file(int fd, const std::string& path, size_t most, std::vector<uint8_t>& bytes,
                    std::string& error) {
    bytes.clear();
    uint8_t chunk[65536];
    while (bytes.size() < most) {
        // Asks for no more than is still allowed, so bytes stops at `most` at the latest; a short
        // read just leads to another round.
        const size_t want = std::min(sizeof chunk, most - bytes.size());
        const ssize_t got = read(fd, chunk, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            error = "cannot read " + path + ": " + std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    close(fd);
    return true;
}

// Reads a regular file of at most max_bytes.
bool read_file(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes,
               std::string& error) {
    off_t size = 0;
    const int fd = open_regular(path, size, error);
    if (fd < 0) return false;
    if (static_cast<unsigned long long>(size) > max_bytes) {
        close(fd);
        error = path + " is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(max_bytes) + " a frame of the panel's size can take";
        return false;
    }
    // One byte over the limit is allowed, so a file that grew shows itself: with a limit of 1000,
    // exactly 1000 bytes pass and 1001 are refused.
    if (!read_open_file(fd, path, max_bytes + 1, bytes, error)) return false;
    // The file may have grown since it was measured.
    if (bytes.size() > max_bytes) {
        error = path + " is more than the " + std::to_string(max_bytes) +
                " bytes a frame of the panel's size can take";
        return false;
    }
    return true;
}

// Takes one pixel per digit, in reading order and with or without spaces between, so 101 is three
// pixels. Whatever follows the last pixel is not looked at. bits starts all clear, so only the
// ones need setting.
bool read_plain_raster(const std::vector<uint8_t>& data, size_t pos, int width, int height,
                       std::vector<uint8_t>& bits, const std::string& path, std::string& error) {
    const long count = static_cast<long>(width) * height;
    bits.assign(packed_frame_size(width, height), 0);
    long pixel = 0;
    while (pixel < count && pos < data.size()) {
        const uint8_t c = data[pos];
        if (c == '0' || c == '1') {
            if (c == '1') {
                const size_t bit = static_cast<size_t>(pixel);
                bits[packed_byte_index(bit)] |= packed_bit_mask(bit);
            }
            ++pixel;
        } else if (c == '#') {
            while (pos < data.size() && data[pos] != '\n') ++pos;
            // pos stands on the newline or at the end of the data, so the step at the bottom of
            // the loop is left out.
            continue;
        } else if (!pbm_is_space(c)) {
            error = path + ": byte " + std::to_string(pos) +
                    ": expected '0' or '1' in the pixels, found '" +
                    std::string(1, static_cast<char>(c)) + "'";
            return false;
        }
        ++pos;
    }
    if (pixel < count) {
        error = path + ": the image ends after " + std::to_string(pixel) + " of " +
                std::to_string(count) + " pixels";
        return false;
    }
    return true;
}

}  // namespace

bool write_pbm(const std::string& path, const uint8_t* bits, int width, int height,
               std::string& error) {
    if (!valid_size(width, height, path, error)) return false;
    // For 400 x 300 the header is 11 characters and the raster 50 x 300 = 15000 bytes, 15011 in
    // all.
    const std::string header = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.resize(header.size() + pbm_raster_size(width, height));
    bits_to_pbm_raster(bits, width, height, bytes.data() + header.size());
    return write_file_bytes(path, bytes, error);
}

// A file longer than max_bytes is no error here, unlike in read_file: the bytes up to the limit
// are returned and the rest stays unread.
bool read_regular_file_start(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes,
                             std::string& error) {
    off_t size = 0;
    const int fd = open_regular(path, size, error);
    return fd >= 0 && read_open_file(fd, path, max_bytes, bytes, error);
}

size_t pbm_file_limit(int width, int height) {
    // A plain image spends at least two characters on every pixel; a few
    // more for line ends and comments.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // For 400 x 300 this is 240000 + 7500 + 4096 = 251596 bytes on top of pbm_max_header.
    return pbm_max_header + 2 * pixels + pixels / 16 + 4096;
}

bool read_pbm(const std::string& path, std::vector<uint8_t>& bits, int& width, int& height,
              std::string& error, size_t max_bytes) {
    std::vector<uint8_t> data;
    if (!read_file(path, max_bytes, data, error)) return false;
    PbmHeader header;
    size_t error_at = 0;
    std::string what;
    switch (parse_pbm_header(data.data(), data.size(), header, error_at, what)) {
        case PbmParse::malformed:
            error = path + ": byte " + std::to_string(error_at) + ": " + what;
            return false;
        // The whole file is in memory by now, so a parser that wants more has met a cut-off file.
        case PbmParse::need_more: error = path + ": the file ends inside the header"; return false;
        case PbmParse::complete: break;
    }
    if (header.kind == '1') {
        if (!read_plain_raster(data, header.raster_offset, header.width, header.height, bits, path,
                               error))
            return false;
    } else {
        const size_t raster = pbm_raster_size(header.width, header.height);
        const size_t have = data.size() - header.raster_offset;
        if (have < raster) {
            error = path + ": the image ends after " + std::to_string(have) + " of " +
                    std::to_string(raster) + " raster bytes";
            return false;
        }
        bits.assign(packed_frame_size(header.width, header.height), 0);
        pbm_raster_to_bits(data.data() + header.raster_offset, header.width, header.height,
                           bits.data());
    }
    // The size is handed out last, so on failure width and height keep the caller's values.
    width = header.width;
    height = header.height;
    return true;
}

bool write_frame_png(const std::string& path, const uint8_t* bits, int width, int height,
                     const PanelLook& look, std::string& error) {
    if (!valid_size(width, height, path, error)) return false;
    const FramePicture picture(width, height, look.scale);
    const PanelColor palette[2] = {look.theme.clear, look.theme.set};
    // The callback makes one row per call, so no scaled picture is held here. It refers to locals
    // and must not be used after this function returns.
    return write_png(
        path, picture.width(), picture.height(), palette, 2,
        [&](int y, uint8_t* indices) { picture.row(bits, y, indices); }, error);
}

FrameDifference compare_frames(const uint8_t* expected, const uint8_t* actual, int width,
                               int height) {
    FrameDifference difference;
    if (width <= 0 || height <= 0) return difference;
    const long count = static_cast<long>(width) * height;
    // Rounds up to whole bytes: a 3 x 3 frame has 9 pixels in 2 bytes, and the mask for the second
    // is 0x80, which keeps its one pixel.
    const long bytes = (count + 7) / 8;
    for (long byte = 0; byte < bytes; ++byte) {
        uint8_t changed = expected[byte] ^ actual[byte];
        // The bits after the last pixel are padding, not picture.
        if (byte == bytes - 1 && count % 8 != 0)
            changed &= static_cast<uint8_t>(0xFF << (8 - count % 8));
        if (changed == 0) continue;
        if (difference.differing == 0) {
            int bit = 0;
            while (!((changed >> (7 - bit)) & 1)) ++bit;
            // The top bit is the first pixel of a byte. With width 10, a first change of 0x20 in
            // byte 1 gives bit 2 and index 10, so x 0, y 1.
            const long index = byte * 8 + bit;
            difference.first_x = static_cast<int>(index % width);
            difference.first_y = static_cast<int>(index / width);
        }
        difference.differing += __builtin_popcount(changed);
        // Expected 0xC0 and actual 0xA0 differ in 0x60: one pixel missing (0x40) and one extra
        // (0x20). The two counts add up to differing.
        difference.missing += __builtin_popcount(changed & expected[byte]);
        difference.extra += __builtin_popcount(changed & actual[byte]);
    }
    return difference;
}

// Both frames are read with the one width and height, so the caller must pass two frames of the
// same size. The picture is built at scale 1, since no panel look is taken here.
bool write_diff_png(const std::string& path, const uint8_t* expected, const uint8_t* actual,
                    int width, int height, std::string& error) {
    if (!valid_size(width, height, path, error)) return false;
    const FramePicture picture(width, height, 1);
    // In FramePicture::DiffIndex order.
    const PanelColor palette[4] = {diff_equal_clear_color, diff_extra_color, diff_missing_color,
                                   diff_equal_set_color};
    return write_png(
        path, picture.width(), picture.height(), palette, 4,
        [&](int y, uint8_t* indices) { picture.diff_row(expected, actual, y, indices); }, error);
}

}  // namespace monopanel
