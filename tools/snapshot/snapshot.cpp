// Writes the demo frame that the emulator shows once a line has been typed,
// as a PNG or a binary PBM, for documentation and for comparing by eye.
//
//   snapshot [--inverted] OUTPUT.png|OUTPUT.pbm [TEXT]
//
// TEXT goes through the same editing rules as keys typed in the terminal, so
// unprintable bytes are dropped and the line stops at 255 characters.
// --inverted gives the frame of an inverted tick (8 to 15, 24 to 31, ...).

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "emulator/command_line.h"
#include "app/demo_screen.h"
#include "emulator/display_size.h"
#include "emulator/png_writer.h"
#include "renderer/low_level_render.h"

namespace {

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: snapshot [--inverted] OUTPUT.png|OUTPUT.pbm [TEXT]\n");
    std::exit(2);
}

bool ends_with(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// PBM draws 1 as black, so the file looks like the window.
bool write_pbm(const std::string& path, const uint8_t* bit_buffer) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P4\n" << display_width << ' ' << display_height << '\n';
    for (int i = 0; i < bit_buffer_size; ++i) out.put(static_cast<char>(~bit_buffer[i]));
    return static_cast<bool>(out);
}

// Set bits white and clear bits black, as the window shows them.
bool write_png(const std::string& path, const uint8_t* bit_buffer) {
    const Palette window_colours{{255, 255, 255}, {0, 0, 0}};
    std::string error;
    return write_png_rgb(path, display_width, display_height,
                         zoom_bits(bit_buffer, display_width, display_height, 1, window_colours), error);
}

}  // namespace

int main(int argc, char** argv) {
    bool inverted = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--inverted") == 0) {
            inverted = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            usage();
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.empty() || args.size() > 2) usage();
    const std::string& output = args[0];
    const bool png = ends_with(output, ".png");
    if (!png && !ends_with(output, ".pbm")) usage();

    char command_buffer[command_buffer_size] = {};
    int command_buffer_index = 0;
    if (args.size() == 2) {
        for (char c : args[1]) apply_command_char(command_buffer, command_buffer_index, c, nullptr);
    }

    static uint8_t bit_buffer[bit_buffer_size];
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    compose_demo_screen(renderer, bit_buffer, command_buffer, inverted);

    if (!(png ? write_png(output, bit_buffer) : write_pbm(output, bit_buffer))) {
        std::fprintf(stderr, "snapshot: %s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
