// Draws a status screen for the 400 x 300 panel into a buffer and writes it
// as a binary PBM, which most image viewers open.
//
//   status_screen [OUTPUT.pbm]

#include <cstdint>
#include <cstdio>
#include <vector>

#include "example_screens.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

namespace {

constexpr int width = 400;
constexpr int height = 300;

// Binary PBM pads each row to whole bytes and stores black as 1, while the
// panel shows a set pixel white; each pixel is copied over on its own so the
// file looks like the panel for any width.
bool write_pbm(const char* path, const uint8_t* bits, int w, int h) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    bool ok = std::fprintf(file, "P4\n%d %d\n", w, h) > 0;
    std::vector<uint8_t> row((w + 7) / 8);
    for (int y = 0; ok && y < h; ++y) {
        for (auto& byte : row) byte = 0;
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const bool on = (bits[i / 8] >> (7 - i % 8)) & 1;
            if (!on) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    return std::fclose(file) == 0 && ok;
}

void draw_battery(LowLevelRenderer& r, int x, int y, int percent) {
    r.draw_rectangle(x, y, 30, 14, true);
    r.draw_filled_rectangle(x + 30, y + 4, 3, 6, true);
    r.draw_filled_rectangle(x + 2, y + 2, 26 * percent / 100, 10, true);
}

void draw_reading(LowLevelRenderer& r, int x, int y, const char* name, const char* value) {
    r.draw_rounded_rectangle(x, y, 120, 64, 8, true);
    r.set_font(&font_5x5_obj);
    r.draw_string(x + 10, y + 8, name, 1);
    r.set_font(&font_HUNTER_obj);
    r.draw_string_scaled(x + 10, y + 24, value, 3, 1);
}

}  // namespace

void draw_status_screen(LowLevelRenderer& r) {
    // Title bar: a filled band with the text cut out of it.
    r.draw_filled_rectangle(0, 0, width, 24, true);
    r.set_text_color(false);
    r.set_font(&font_BMplain_obj);
    r.draw_string_scaled(8, 4, "Greenhouse  2", 2, 1);
    r.draw_string_scaled(330, 4, "12:34", 2, 1);
    r.set_text_color(true);

    // A space is as wide as one spacing, so two of them part the words.
    r.set_font(&font_5x5_obj);
    r.draw_string(8, 40, "ALL  SENSORS  REPORTING", 1);
    r.draw_string(322, 40, "72%", 1);
    draw_battery(r, 358, 36, 72);

    draw_reading(r, 8, 72, "TEMPERATURE", "21.5");
    draw_reading(r, 140, 72, "HUMIDITY", "48%");
    draw_reading(r, 272, 72, "SOIL", "OK");

    // The last day's temperature as a line chart.
    const int samples[] = {14, 13, 13, 12, 12, 13, 15, 17, 19, 21,
                           22, 23, 24, 24, 23, 22, 21, 20, 19, 18};
    const int chart_x = 8, chart_y = 160, chart_w = 384, chart_h = 100;
    r.draw_rectangle(chart_x, chart_y, chart_w, chart_h, true);
    for (int i = 1; i < 20; ++i) {
        const int x1 = chart_x + 10 + (i - 1) * 19;
        const int x2 = chart_x + 10 + i * 19;
        const int y1 = chart_y + chart_h - 4 - (samples[i - 1] - 10) * 6;
        const int y2 = chart_y + chart_h - 4 - (samples[i] - 10) * 6;
        r.draw_line(x1, y1, x2, y2, true);
        r.draw_filled_circle(x2, y2, 2, true);
    }

    r.set_font(&font_5x5_obj);
    r.draw_string(8, 272, "LAST  WATERING  07:10", 1);
    r.draw_filled_rectangle(200, 270, 192 * 40 / 100, 10, true);
    r.draw_rectangle(200, 270, 192, 10, true);
}

// The tests draw the screen too, built without the program around it.
#ifndef MONOPANEL_EXAMPLE_SCREEN_ONLY
int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "status_screen.pbm";

    static uint8_t frame[width * height / 8];  // 15000 bytes, 50 a row
    LowLevelRenderer r(frame, width, height);
    r.clear_buffer();
    draw_status_screen(r);

    if (!write_pbm(path, frame, width, height)) {
        std::fprintf(stderr, "status_screen: cannot write %s\n", path);
        return 1;
    }
    std::printf("status_screen: wrote %s\n", path);
    return 0;
}
#endif
