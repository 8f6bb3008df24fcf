#include "frame_output.h"

#include "console_text.h"
#include "renderer/packed_frame.h"
#include "semihosting.h"

void begin_frame(int width, int height) {
    char header[32];
    char* end = put_text(header, "P4\n");
    end = put_number(end, static_cast<uint32_t>(width));
    *end++ = ' ';
    end = put_number(end, static_cast<uint32_t>(height));
    *end++ = '\n';
    semihosting::write_bytes(reinterpret_cast<const uint8_t*>(header),
                             static_cast<uint32_t>(end - header));
}

void emit_frame_bytes(const uint8_t* bytes, int count) {
    semihosting::write_bytes(bytes, static_cast<uint32_t>(count));
}

void end_frame() {}

void emit_frame(const uint8_t* frame, int width, int height) {
    begin_frame(width, height);
    const int row_bytes = (width + 7) / 8;
    if (width % 8 == 0) {
        // Unpadded rows of whole bytes are already the PBM's rows.
        emit_frame_bytes(frame, row_bytes * height);
        return;
    }
    // Otherwise each padded row byte is gathered from the packed frame and
    // sent as it is made: the console takes a byte a call anyway.
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < row_bytes; ++i) {
            uint8_t byte = 0;
            for (int bit = 0; bit < 8 && i * 8 + bit < width; ++bit)
                if (monopanel::get_packed_pixel(frame, width, i * 8 + bit, y))
                    byte = static_cast<uint8_t>(byte | (0x80 >> bit));
            emit_frame_bytes(&byte, 1);
        }
    }
}
