// Sequences of renderer calls with arguments from the input, on a small
// frame with guard bytes on both sides: no call may write outside the frame,
// and none may do anything undefined (the build runs under UBSan).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

namespace monopanel {

namespace {

// Coordinates, sizes and radii are taken from the input up to this far from
// zero when the number's first byte is below 0x80, so that most calls touch
// the small frame; the others take any int.
constexpr int32_t argument_limit = 200;

// The frame lies between two runs of this many bytes in one allocation, so a write that misses it
// by up to 64 bytes on either side lands on bytes that are compared after each call.
constexpr size_t guard_size = 64;
// Set and clear bits are mixed, so a stray write of a whole black or white byte changes it.
constexpr uint8_t guard_byte = 0xA5;

// Hands out the input byte by byte. Past the end it gives zeros, so callers can read as many
// values as they like without checking the length.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Joins four bytes, the first one on top. With the top bit set the value is rotated left by
    // one: 0x80000000 gives 1 and 0xFFFFFFFF gives -1. Otherwise it is folded into the range
    // around zero: 0 gives -200, 200 gives 0 and 400 gives 200. An exhausted input therefore
    // yields -200.
    int32_t number() {
        uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw = raw << 8 | byte();
        if (raw & 0x80000000u) return static_cast<int32_t>(raw << 1 | (raw >> 31));
        // 401 values with zero in the middle. The sum is done in signed 64 bits because an
        // unsigned subtraction would wrap instead of going below zero.
        const int64_t span = 2 * static_cast<int64_t>(argument_limit) + 1;
        return static_cast<int32_t>(static_cast<int64_t>(raw % span) - argument_limit);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

// The first two bytes choose the frame's width and height, 1 to 64 each. After them, each call
// takes one byte for the operation, 24 bytes for six numbers, and whatever extra its case reads.
int fuzz_one(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int width = 1 + in.byte() % 64;
    const int height = 1 + in.byte() % 64;
    // Pixels are packed without padding between rows: 10 x 3 is 30 bits, which take 4 bytes.
    const size_t frame_size = (static_cast<size_t>(width) * height + 7) / 8;
    std::vector<uint8_t> memory(guard_size + frame_size + guard_size, guard_byte);
    uint8_t* frame = memory.data() + guard_size;
    std::memset(frame, 0, frame_size);
    // One renderer serves the whole sequence, so a font, clip or colour set by one call can bear
    // on the later ones.
    LowLevelRenderer r(frame, width, height);
    r.set_font(builtin_fonts[0].font);

    // A call that starts with too few bytes left is still made, with zeros in place of the missing
    // ones.
    for (int call = 0; call < 16 && !in.empty(); ++call) {
        // The top bit is the colour and the remainder picks the call. 0x08 and 0x80 both pick case
        // 8, the first with color false and the second with color true.
        const uint8_t op = in.byte();
        const bool color = op & 0x80;
        // Read in order here: the order a call's arguments are evaluated in
        // is the compiler's choice.
        int a[6];
        for (int& value : a) value = in.number();
        switch (op % 24) {
            case 0: r.draw_line(a[0], a[1], a[2], a[3], color); break;
            case 1: r.draw_rectangle(a[0], a[1], a[2], a[3], color); break;
            case 2: r.draw_filled_rectangle(a[0], a[1], a[2], a[3], color); break;
            case 3: r.draw_rounded_rectangle(a[0], a[1], a[2], a[3], a[4], color); break;
            case 4: r.draw_corner_arc(a[0], a[1], a[2], a[3], color); break;
            case 5: r.draw_circle(a[0], a[1], a[2], color); break;
            case 6: r.draw_filled_circle(a[0], a[1], a[2], color); break;
            case 7: r.draw_ellipse(a[0], a[1], a[2], a[3], color); break;
            case 8: r.draw_filled_ellipse(a[0], a[1], a[2], a[3], color); break;
            case 9: r.draw_arc(a[0], a[1], a[2], a[3], a[4], color); break;
            case 10: r.draw_triangle(a[0], a[1], a[2], a[3], a[4], a[5], color); break;
            case 11: r.draw_filled_triangle(a[0], a[1], a[2], a[3], a[4], a[5], color); break;
            case 12:
            case 13: {
                // Zero to eight points, so empty, one-point and two-point polygons are tried too.
                std::vector<std::pair<int, int>> points(in.byte() % 9);
                for (auto& point : points) {
                    const int x = in.number();
                    point = {x, in.number()};
                }
                if (op % 24 == 12)
                    r.draw_polygon(points, color);
                else
                    r.draw_filled_polygon(points, color);
                break;
            }
            case 14: {
                const int w = 1 + in.byte() % 24, h = 1 + in.byte() % 24;
                // Sized exactly for w x h packed bits: 5 x 3 is 15 bits, 2 bytes.
                std::vector<uint8_t> bitmap((static_cast<size_t>(w) * h + 7) / 8);
                for (uint8_t& b : bitmap) b = in.byte();
                r.draw_bitmap(bitmap.data(), a[0], a[1], w, h, color);
                break;
            }
            case 15: {
                // Up to 11 characters of any value. A zero byte among them ends the string early
                // here, because it is passed as a C string; case 16 passes the string object.
                std::string text(in.byte() % 12, ' ');
                for (char& c : text) c = static_cast<char>(in.byte());
                const int scale = 1 + in.byte() % 8;
                const int spacing = in.byte() % 8;
                r.draw_string_scaled(a[0], a[1], text.c_str(), scale, spacing);
                break;
            }
            case 16: {
                std::string text(in.byte() % 12, ' ');
                for (char& c : text) c = static_cast<char>(in.byte());
                const int spacing = in.byte() % 8;
                r.draw_string(a[0], a[1], text, spacing);
                break;
            }
            case 17: r.set_clip_rect(a[0], a[1], a[2], a[3]); break;
            case 18: r.reset_clip_rect(); break;
            case 19: r.set_font(builtin_fonts[in.byte() % builtin_font_count].font); break;
            case 20: r.set_text_color(color); break;
            case 21: r.invert_buffer(); break;
            case 22: r.set_pixel(a[0], a[1], color); break;
            // Only the remainder 23 gets here.
            default: r.clear_buffer(); break;
        }
        // Checked after every call, so the abort comes at the call that did the damage and not at
        // the end of the sequence.
        for (size_t i = 0; i < guard_size; ++i)
            if (memory[i] != guard_byte || memory[guard_size + frame_size + i] != guard_byte)
                std::abort();
    }
    return 0;
}

}  // namespace monopanel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return monopanel::fuzz_one(data, size);
}
