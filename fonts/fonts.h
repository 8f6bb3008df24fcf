#ifndef MONOPANEL_FONTS_FONTS_H
#define MONOPANEL_FONTS_FONTS_H

#include <cstdint>

#include "fonts/font.h"

// The built-in fonts: 96 glyphs (codes 32 to 127), 8 rows high. Each table is
// generated at build time from its glyph source in fonts/glyphs/. Tables and
// objects are constant data, built at compile time, each font in an object
// file of its own, so a program carries only the fonts it names.
#define MONOPANEL_FOR_EACH_FONT(X) \
    X(5x5, 6)                      \
    X(7linedigital, 4)             \
    X(acme_5_outlines, 6)          \
    X(aztech, 6)                   \
    X(BMplain, 6)                  \
    X(BMSPA, 8)                    \
    X(Blokus, 6)                   \
    X(bubblesstandard, 7)          \
    X(Commo_Monospaced, 8)         \
    X(crackers, 6)                 \
    X(formplex12, 8)               \
    X(haiku, 6)                    \
    X(HISKYF21, 6)                 \
    X(homespun, 7)                 \
    X(HUNTER, 8)                   \
    X(m38, 8)                      \
    X(Minimum, 6)                  \
    X(Minimum_1, 7)                \
    X(pzim3x5, 3)                  \
    X(Raumsond, 5)                 \
    X(renew, 7)                    \
    X(sloth, 6)                    \
    X(SUPERDIG, 6)                 \
    X(tama_mini02, 5)              \
    X(zxpix, 6)

namespace monopanel {

#define MONOPANEL_DECLARE_FONT(name, bytes_per_glyph)         \
    extern const uint8_t font_##name[96 * (bytes_per_glyph)]; \
    extern const Font font_##name##_obj;
MONOPANEL_FOR_EACH_FONT(MONOPANEL_DECLARE_FONT)
#undef MONOPANEL_DECLARE_FONT

// All built-in fonts in definition order, for tools and tests that go over
// the whole set.
struct BuiltinFont {
    const char* name;  // the part after "font_", e.g. "5x5"
    const Font* font;
};
extern const BuiltinFont builtin_fonts[];
extern const int builtin_font_count;

}  // namespace monopanel

// Every font's names at global scope too, as before the namespace.
#ifndef MONOPANEL_NO_GLOBAL_NAMES
#define MONOPANEL_GLOBAL_FONT(name, bytes_per_glyph) \
    using monopanel::font_##name;                    \
    using monopanel::font_##name##_obj;
MONOPANEL_FOR_EACH_FONT(MONOPANEL_GLOBAL_FONT)
#undef MONOPANEL_GLOBAL_FONT
using monopanel::builtin_font_count;
using monopanel::builtin_fonts;
using monopanel::BuiltinFont;
#endif

#endif
