// Compares a frame that the firmware sent from the emulated board with the
// same screen drawn here on the build machine.
//
//   frame_compare [--flip X,Y]... test_screen|minimal_screen TARGET_PBM
//
// TARGET_PBM is the binary PBM the firmware sent on its semihosting console.
//
// Exit status 0 when every byte matches. Otherwise it lists the differing
// pixels and draws the neighbourhood of the first ones both ways, so that a
// difference in the target's arithmetic shows where and how it lands.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "renderer/low_level_render.h"
#include "renderer/packed_frame.h"
#include "screens.h"

namespace {

constexpr int frame_width = 400;
constexpr int frame_height = 300;
constexpr int frame_bytes = frame_width * frame_height / 8;

bool pixel(const std::vector<uint8_t>& frame, int x, int y) {
    return monopanel::get_packed_pixel(frame.data(), frame_width, x, y);
}

// Reads the binary PBM (P4) the target sent: "P4", the size 400 300, one
// whitespace byte, then 15000 bytes, and nothing after. Returns an empty
// string on success, otherwise what is wrong.
std::string read_frame(const std::string& path, std::vector<uint8_t>& frame) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + " cannot be read";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = "P4\n400 300\n";
    if (bytes.compare(0, header.size(), header) != 0)
        return "the target sent \"" + bytes.substr(0, 16) +
               "\", not a binary PBM of 400 x 300 starting \"P4\\n400 300\\n\"";
    const size_t raster = bytes.size() - header.size();
    if (raster != static_cast<size_t>(frame_bytes))
        return "the frame holds " + std::to_string(raster) + " bytes after its header, not 15000";
    // 400 is a whole number of bytes, so the PBM's padded rows are the
    // packed rows.
    frame.assign(bytes.begin() + static_cast<long>(header.size()), bytes.end());
    return "";
}

// The square around (cx, cy) in both frames side by side: '#' set, '.' clear,
// and in the third picture 'X' where they differ.
void show_neighbourhood(const std::vector<uint8_t>& target, const std::vector<uint8_t>& host,
                        int cx, int cy) {
    constexpr int reach = 8;
    std::cout << "around (" << cx << ", " << cy << "), columns " << cx - reach << " to "
              << cx + reach << ":\n  target             host               differ\n";
    for (int y = cy - reach; y <= cy + reach; ++y) {
        if (y < 0 || y >= frame_height) continue;
        std::string rows[3];
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (x < 0 || x >= frame_width) {
                for (auto& row : rows) row += ' ';
                continue;
            }
            const bool t = pixel(target, x, y), h = pixel(host, x, y);
            rows[0] += t ? '#' : '.';
            rows[1] += h ? '#' : '.';
            rows[2] += t != h ? 'X' : (h ? '#' : '.');
        }
        std::printf("  %s  %s  %s  row %d\n", rows[0].c_str(), rows[1].c_str(), rows[2].c_str(), y);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --flip X,Y (any number of them) changes the target's pixel first, to
    // show that a difference is seen.
    std::vector<std::pair<int, int>> flips;
    int arg = 1;
    for (; arg + 1 < argc && std::string(argv[arg]) == "--flip"; arg += 2) {
        int x = -1, y = -1;
        if (std::sscanf(argv[arg + 1], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 ||
            x >= frame_width || y >= frame_height) {
            std::cerr << "frame_compare: --flip takes X,Y on the panel, not " << argv[arg + 1]
                      << "\n";
            return 2;
        }
        flips.emplace_back(x, y);
    }
    if (argc - arg != 2) {
        std::cerr << "usage: frame_compare [--flip X,Y]... test_screen|minimal_screen "
                     "TARGET_PBM\n";
        return 2;
    }
    const std::string screen = argv[arg];
    std::vector<uint8_t> host(frame_bytes, 0);
    LowLevelRenderer renderer(host.data(), frame_width, frame_height);
    if (screen == "test_screen") {
        draw_test_screen(renderer);
    } else if (screen == "minimal_screen") {
        draw_minimal_screen(renderer);
    } else {
        std::cerr << "frame_compare: no screen named " << screen << "\n";
        return 2;
    }

    std::vector<uint8_t> target;
    const std::string fault = read_frame(argv[arg + 1], target);
    if (!fault.empty()) {
        std::cerr << "frame_compare: " << fault << "\n";
        return 1;
    }
    for (const auto& [x, y] : flips)
        monopanel::set_packed_pixel(target.data(), frame_width, x, y, !pixel(target, x, y));

    std::vector<std::pair<int, int>> differing;
    for (int y = 0; y < frame_height; ++y)
        for (int x = 0; x < frame_width; ++x)
            if (pixel(target, x, y) != pixel(host, x, y)) differing.emplace_back(x, y);

    int set_pixels = 0;
    for (uint8_t byte : host)
        for (int bit = 0; bit < 8; ++bit) set_pixels += (byte >> bit) & 1;
    if (differing.empty()) {
        std::cout << screen << ": the target's 15000 bytes equal the host's (" << set_pixels
                  << " pixels set)\n";
        return 0;
    }

    std::cout << screen << ": " << differing.size()
              << " pixels differ between the target and the host:\n";
    for (size_t i = 0; i < differing.size() && i < 50; ++i) {
        const auto [x, y] = differing[i];
        std::cout << "  (" << x << ", " << y << ") target " << pixel(target, x, y) << ", host "
                  << pixel(host, x, y) << "\n";
    }
    if (differing.size() > 50) std::cout << "  ... and " << differing.size() - 50 << " more\n";
    // Pictures of the first few places, each far enough from the last.
    int shown = 0;
    std::pair<int, int> last{-100, -100};
    for (const auto& [x, y] : differing) {
        if (shown == 4) break;
        if (std::abs(x - last.first) <= 8 && std::abs(y - last.second) <= 8) continue;
        show_neighbourhood(target, host, x, y);
        last = {x, y};
        ++shown;
    }
    return 1;
}
