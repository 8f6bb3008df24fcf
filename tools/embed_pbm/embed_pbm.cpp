// Turns a PBM picture (plain P1 or binary P4) into a C++ header holding its
// pixels as a constant array in the packed one-bit layout (most significant
// bit first, rows not padded), so that the program carries the picture and
// reads no file. Any fault in the picture stops the build with a message
// naming it, and the header is replaced only once it has been written in full.
//
//   embed_pbm [--invert] --name NAME [--width W --height H] INPUT.pbm OUTPUT.h
//
// PBM stores black as 1, which becomes a set bit; --invert stores black as 0
// instead. --width and --height, when given, are the size the picture must
// have. The header follows the same rules as the emulator's PBM reader, and a
// picture may have at most embed_max_pixels pixels (4096 x 4096, which
// makes a header of about 12 MB): larger ones belong in a file read at run
// time, not in the program.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "emulator/frames/pbm_format.h"
#include "generated_file.h"
#include "renderer/packed_frame.h"

namespace {

std::string input_path;

constexpr size_t embed_max_pixels = size_t{4096} * 4096;

// A fault in the picture; main reports it.
struct PictureError {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw PictureError{message}; }

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: embed_pbm [--invert] --name NAME [--width W --height H] INPUT.pbm "
                 "OUTPUT.h\n");
    std::exit(2);
}

bool is_identifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Reads a plain picture's pixels, with whitespace and comments between them.
class PlainReader {
public:
    explicit PlainReader(const std::vector<unsigned char>& data) : bytes(data) {}

    // Skips whitespace and comments, which run from '#' to the end of a line.
    void skip_space() {
        while (pos < bytes.size()) {
            if (bytes[pos] == '#') {
                while (pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != '\r') ++pos;
            } else if (monopanel::pbm_is_space(bytes[pos])) {
                ++pos;
            } else {
                break;
            }
        }
    }

    // The pixels of a plain (P1) picture: one '0' or '1' each, whitespace and
    // comments between them optional. Nothing but whitespace may follow.
    std::vector<bool> plain_pixels(size_t count) {
        std::vector<bool> pixels;
        pixels.reserve(count);
        while (pixels.size() < count) {
            skip_space();
            if (pos >= bytes.size()) {
                fail("the pixels are cut short: " + std::to_string(pixels.size()) +
                     " pixels instead of " + std::to_string(count));
            }
            const unsigned char c = bytes[pos++];
            if (c != '0' && c != '1') {
                fail(std::string("unexpected '") + static_cast<char>(c) +
                     "' among the pixels (a plain PBM has only 0 and 1)");
            }
            pixels.push_back(c == '1');
        }
        skip_space();
        if (pos < bytes.size()) fail("text follows the pixels; a single picture is expected");
        return pixels;
    }

    size_t pos = 0;

private:
    const std::vector<unsigned char>& bytes;
};

// The pixels of the picture whose raster starts at raster_at, into packed
// (already sized): a plain picture's '0' and '1' characters, or a binary
// one's rows of whole bytes, which must be all that follows the header.
void embed_pixels(const std::vector<unsigned char>& bytes, size_t raster_at, int width, int height,
                  bool plain, bool invert, std::vector<uint8_t>& packed) {
    const size_t pixel_count = static_cast<size_t>(width) * height;
    const auto put = [&](size_t i, bool bit) {
        if (invert) bit = !bit;
        if (bit) packed[monopanel::packed_byte_index(i)] |= monopanel::packed_bit_mask(i);
    };
    if (plain) {
        PlainReader reader(bytes);
        reader.pos = raster_at;
        const std::vector<bool> pixels = reader.plain_pixels(pixel_count);
        for (size_t i = 0; i < pixel_count; ++i) put(i, pixels[i]);
        return;
    }
    // PBM pads every row to whole bytes; the packed layout does not.
    const size_t row_bytes = (static_cast<size_t>(width) + 7) / 8;
    const size_t data_size = row_bytes * height;
    const size_t have = bytes.size() - raster_at;
    if (have > data_size) {
        fail(std::to_string(have - data_size) +
             " bytes follow the pixels; a single picture of exactly " + std::to_string(data_size) +
             " bytes is expected");
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char source = bytes[raster_at + y * row_bytes + x / 8];
            put(static_cast<size_t>(y) * width + x, (source >> (7 - x % 8)) & 1);
        }
    }
}

// The whole input, which must be a regular file no larger than the largest
// picture allowed can be (a plain one takes two characters a pixel).
std::vector<unsigned char> read_input(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        fail("cannot be read: " + std::string(std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) fail("is not a regular file");
    const size_t largest = monopanel::pbm_max_header + 2 * embed_max_pixels + embed_max_pixels / 16;
    if (static_cast<unsigned long long>(info.st_size) > largest)
        fail("is " + std::to_string(info.st_size) + " bytes, more than any picture allowed takes");
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot be read");
    std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    bool invert = false;
    std::string name;
    int want_width = -1;
    int want_height = -1;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--invert") {
            invert = true;
        } else if ((arg == "--name" || arg == "--width" || arg == "--height") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--name") name = value;
            if (arg == "--width") want_width = std::atoi(value.c_str());
            if (arg == "--height") want_height = std::atoi(value.c_str());
        } else if (!arg.empty() && arg[0] == '-') {
            usage();
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2 || name.empty() || (want_width < 0) != (want_height < 0) ||
        want_width == 0 || want_height == 0)
        usage();
    if (!is_identifier(name)) {
        std::fprintf(stderr, "embed_pbm: --name '%s' is not a C++ name\n", name.c_str());
        return 2;
    }
    input_path = paths[0];
    const std::string& output_path = paths[1];

    std::vector<unsigned char> bytes;
    int width = 0, height = 0;
    size_t raster_at = 0;
    bool plain = false;
    try {
        bytes = read_input(input_path);
        monopanel::PbmHeader header;
        size_t error_at = 0;
        std::string what;
        switch (monopanel::parse_pbm_header(bytes.data(), bytes.size(), header, error_at, what)) {
            case monopanel::PbmParse::malformed:
                fail("byte " + std::to_string(error_at) + ": " + what);
            case monopanel::PbmParse::need_more:
                if (bytes.size() < 2)
                    fail("not a PBM picture (it must start with \"P1\" or \"P4\")");
                fail(
                    "the header is cut short: the width, the height and one whitespace byte "
                    "must come before the pixels");
            case monopanel::PbmParse::complete: break;
        }
        width = header.width;
        height = header.height;
        raster_at = header.raster_offset;
        plain = header.kind == '1';
        if (static_cast<size_t>(width) * height > embed_max_pixels)
            fail("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, more than the " + std::to_string(embed_max_pixels) +
                 " (4096 x 4096) a picture built into a program may have");
        if (want_width > 0 && (width != want_width || height != want_height)) {
            fail("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, not " + std::to_string(want_width) + " x " +
                 std::to_string(want_height));
        }
    } catch (const PictureError& e) {
        std::fprintf(stderr, "embed_pbm: %s: %s\n", input_path.c_str(), e.message.c_str());
        return 1;
    }

    const size_t pixel_count = static_cast<size_t>(width) * height;
    std::vector<uint8_t> packed;
    try {
        // The pixels that are there are counted before anything is made
        // for them.
        const size_t have = bytes.size() - raster_at;
        const size_t row_bytes = (static_cast<size_t>(width) + 7) / 8;
        const size_t data_size = row_bytes * height;
        if (plain ? have < pixel_count : have < data_size) {
            fail("the pixels are cut short: " + std::to_string(have) + " bytes instead of " +
                 (plain ? "at least " + std::to_string(pixel_count) : std::to_string(data_size)));
        }
        packed.assign(monopanel::packed_frame_size(width, height), 0);
        embed_pixels(bytes, raster_at, width, height, plain, invert, packed);
    } catch (const PictureError& e) {
        std::fprintf(stderr, "embed_pbm: %s: %s\n", input_path.c_str(), e.message.c_str());
        return 1;
    }

    std::ostringstream text;
    text << "// Generated by embed_pbm from " << file_name(input_path)
         << "; edit the picture, not this file.\n";
    text << "#pragma once\n\n#include <cstdint>\n\n";
    text << "// " << width << " x " << height << " pixels, one bit each, most significant bit "
         << "first, rows not padded; " << (invert ? "black is 0" : "black is 1") << ".\n";
    // inline: one copy in the program however many files include the header.
    text << "inline constexpr int " << name << "_width = " << width << ";\n";
    text << "inline constexpr int " << name << "_height = " << height << ";\n";
    text << "inline constexpr uint8_t " << name << "[" << packed.size() << "] = {\n";
    char hex[8];
    for (size_t i = 0; i < packed.size(); ++i) {
        if (i % 16 == 0) text << "   ";
        std::snprintf(hex, sizeof hex, " 0x%02x,", packed[i]);
        text << hex;
        if (i % 16 == 15 || i + 1 == packed.size()) text << '\n';
    }
    text << "};\n";

    std::string error;
    if (!write_generated_file(output_path, text.str(), error)) {
        std::fprintf(stderr, "embed_pbm: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
