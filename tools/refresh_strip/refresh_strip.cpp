// Draws the README's pictures of the glass during a refresh, from the real
// SSD1683 driver on its controller model:
//
//   refresh_strip full OUTPUT.png     a full refresh, in its five phases
//   refresh_strip partial OUTPUT.png  partial refreshes and the ghosts they leave
//
// Each strip shows the top-left 240 x 120 pixels of the panel at chosen
// moments, side by side, in the e-paper colours, ghosts as shades between.

#include <cstdio>
#include <string>
#include <vector>

#include "emulator/controller_models/glass.h"
#include "emulator/controller_models/ssd1683_model.h"
#include "emulator/frames/png_writer.h"
#include "fonts/fonts.h"
#include "panel/ssd1683.h"
#include "renderer/low_level_render.h"

using namespace monopanel;

namespace {

constexpr int crop_w = 240, crop_h = 120, gap = 6;
constexpr PanelColor paper{0xE8, 0xE6, 0xDF}, ink{0x26, 0x26, 0x2B};

void draw_clock(std::vector<uint8_t>& frame, const char* time, int bar) {
    LowLevelRenderer r(frame.data(), 400, 300);
    r.clear_buffer();
    r.draw_rectangle(4, 4, 232, 112, true);
    r.set_font(&font_5x5_obj);
    r.draw_string_scaled(14, 14, "ROOM 4", 2, 1);
    r.draw_string_scaled(14, 38, time, 7, 1);
    r.draw_filled_rectangle(14, 96, bar, 10, true);
}

// Darkness pictures (0 paper .. 255 ink), cropped, side by side.
bool write_strip(const std::string& path, const std::vector<std::vector<uint8_t>>& shots,
                 std::string& error) {
    // Every darkness its colour; the gap between the pictures takes the
    // colour of darkness 128.
    std::vector<PanelColor> palette(256);
    for (int d = 0; d < 256; ++d) {
        auto mix = [d](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(a + (b - a) * d / 255);
        };
        palette[d] = {mix(paper.r, ink.r), mix(paper.g, ink.g), mix(paper.b, ink.b)};
    }
    const int count = static_cast<int>(shots.size());
    const int width = count * crop_w + (count + 1) * gap, height = crop_h + 2 * gap;
    return write_png(
        path, width, height, palette.data(), 256,
        [&](int y, uint8_t* row) {
            for (int x = 0; x < width; ++x) row[x] = 128;
            if (y < gap || y >= gap + crop_h) return;
            for (int i = 0; i < count; ++i)
                for (int x = 0; x < crop_w; ++x)
                    row[gap + i * (crop_w + gap) + x] =
                        shots[i][static_cast<std::size_t>(y - gap) * 400 + x];
        },
        error);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "full" && kind != "partial") {
        std::fprintf(stderr, "usage: refresh_strip full|partial OUTPUT.png\n");
        return 2;
    }
    Ssd1683Model model;
    std::vector<uint8_t> frame(15000), last(15000);
    Ssd1683Panel panel(model, last.data());
    panel.begin();
    std::vector<std::vector<uint8_t>> shots;
    draw_clock(frame, "12:00", 40);
    panel.update(frame.data());
    const RefreshEvent first = model.take_events().at(0);

    if (kind == "full") {
        // The new screen shown with a full refresh from the first.
        draw_clock(frame, "12:01", 120);
        panel.show(frame.data());
        const RefreshEvent full = model.take_events().at(0);
        for (int phase = 0; phase < 5; ++phase)
            shots.push_back(glass_during(full, full.busy_ms * phase / 5));
        shots.push_back(glass_during(full, full.busy_ms));
    } else {
        shots.push_back(glass_during(first, first.busy_ms));
        // Two differential updates leave ghosts of what moved, the older
        // ones fading; a full refresh clears them.
        const char* times[] = {"12:01", "12:02"};
        const int bars[] = {80, 120};
        for (int i = 0; i < 2; ++i) {
            draw_clock(frame, times[i], bars[i]);
            panel.update(frame.data());
            const RefreshEvent partial = model.take_events().at(0);
            shots.push_back(glass_during(partial, partial.busy_ms));
        }
        panel.show(frame.data());
        shots.push_back(model.glass().darkness());
    }
    std::string error;
    if (!write_strip(argv[2], shots, error)) {
        std::fprintf(stderr, "refresh_strip: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
