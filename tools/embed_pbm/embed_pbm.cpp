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
// have.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "generated_file.h"
#include "renderer/packed_frame.h"

namespace {

std::string input_path;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "embed_pbm: %s: %s\n", input_path.c_str(), message.c_str());
    std::exit(1);
}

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

class HeaderReader {
public:
    explicit HeaderReader(const std::vector<unsigned char>& data) : bytes(data) {}

    // Skips whitespace and comments, which run from '#' to the end of a line.
    void skip_space() {
        while (pos < bytes.size()) {
            if (bytes[pos] == '#') {
                while (pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != '\r') ++pos;
            } else if (std::isspace(bytes[pos])) {
                ++pos;
            } else {
                break;
            }
        }
    }

    int number(const char* what) {
        skip_space();
        long value = 0;
        size_t start = pos;
        while (pos < bytes.size() && std::isdigit(bytes[pos])) {
            value = value * 10 + (bytes[pos] - '0');
            if (value > 1000000) fail(std::string(what) + " is too large");
            ++pos;
        }
        if (pos == start) fail(std::string("the header has no ") + what);
        return static_cast<int>(value);
    }

    // The header ends with exactly one whitespace byte before the pixels.
    void end_of_header() {
        if (pos >= bytes.size() || !std::isspace(bytes[pos]))
            fail("the header does not end with a whitespace byte before the pixels");
        ++pos;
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

    std::ifstream in(input_path, std::ios::binary);
    if (!in) fail("cannot be read");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());

    const bool plain = bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == '1';
    if (!plain && (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '4'))
        fail("not a PBM picture (it must start with \"P1\" or \"P4\")");
    HeaderReader header(bytes);
    header.pos = 2;
    const int width = header.number("width");
    const int height = header.number("height");
    if (width == 0 || height == 0) fail("the picture has no pixels");
    // draw_bitmap counts the bits in an int.
    if (static_cast<long long>(width) * height > 0x7fffffffLL) fail("the picture is too large");
    if (want_width > 0 && (width != want_width || height != want_height)) {
        fail("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels, not " + std::to_string(want_width) + " x " + std::to_string(want_height));
    }

    const size_t pixel_count = static_cast<size_t>(width) * height;
    std::vector<uint8_t> packed(monopanel::packed_frame_size(width, height), 0);
    const auto put = [&](size_t i, bool bit) {
        if (invert) bit = !bit;
        if (bit) packed[monopanel::packed_byte_index(i)] |= monopanel::packed_bit_mask(i);
    };
    if (plain) {
        const std::vector<bool> pixels = header.plain_pixels(pixel_count);
        for (size_t i = 0; i < pixel_count; ++i) put(i, pixels[i]);
    } else {
        header.end_of_header();
        // PBM pads every row to whole bytes; the packed layout does not.
        const size_t row_bytes = (static_cast<size_t>(width) + 7) / 8;
        const size_t data_size = row_bytes * height;
        const size_t have = bytes.size() - header.pos;
        if (have < data_size) {
            fail("the pixels are cut short: " + std::to_string(have) + " bytes instead of " +
                 std::to_string(data_size));
        }
        if (have > data_size) {
            fail(std::to_string(have - data_size) +
                 " bytes follow the pixels; a single picture "
                 "of exactly " +
                 std::to_string(data_size) + " bytes is expected");
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char source = bytes[header.pos + y * row_bytes + x / 8];
                put(static_cast<size_t>(y) * width + x, (source >> (7 - x % 8)) & 1);
            }
        }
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
