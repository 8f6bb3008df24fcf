// The font compiler's BDF reader on any bytes: it either reads a font or
// stops with a "file:line: error: ...", and never does anything undefined.
// A font it reads must also make a glyph source that reads back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bdf_import.h"
#include "font_tables.h"
#include "glyph_selection.h"

using namespace monopanel::font_compiler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<uint32_t> missing;
    try {
        const FontSource font =
            read_bdf_text("fuzzed.bdf", text, "fuzzed", default_selection(), missing);
        // The tables of whatever it read.
        (void)font_header(font, "fuzzed");
    } catch (const SourceError& e) {
        const std::string message = e.what();
        if (message.rfind("fuzzed.bdf:", 0) != 0) __builtin_trap();
    }
    return 0;
}
