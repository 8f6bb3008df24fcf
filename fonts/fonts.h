#ifndef MONOPANEL_FONTS_FONTS_H
#define MONOPANEL_FONTS_FONTS_H

#include <cstdint>

#include "fonts/font.h"

// The built-in fonts: 96 glyphs (codes 32 to 127), 8 rows high. Each table is
// generated at build time from its glyph source in fonts/glyphs/. Tables and
// objects are constant data, built at compile time, each font in an object
// file of its own, so a program carries only the fonts it names.
#define MONOPANEL_DECLARE_FONT(name, bytes_per_glyph)         \
    extern const uint8_t font_##name[96 * (bytes_per_glyph)]; \
    extern const Font font_##name##_obj;

MONOPANEL_DECLARE_FONT(5x5, 6)
MONOPANEL_DECLARE_FONT(7linedigital, 4)
MONOPANEL_DECLARE_FONT(acme_5_outlines, 6)
MONOPANEL_DECLARE_FONT(aztech, 6)
MONOPANEL_DECLARE_FONT(BMplain, 6)
MONOPANEL_DECLARE_FONT(BMSPA, 8)
MONOPANEL_DECLARE_FONT(Blokus, 6)
MONOPANEL_DECLARE_FONT(bubblesstandard, 7)
MONOPANEL_DECLARE_FONT(Commo_Monospaced, 8)
MONOPANEL_DECLARE_FONT(crackers, 6)
MONOPANEL_DECLARE_FONT(formplex12, 8)
MONOPANEL_DECLARE_FONT(haiku, 6)
MONOPANEL_DECLARE_FONT(HISKYF21, 6)
MONOPANEL_DECLARE_FONT(homespun, 7)
MONOPANEL_DECLARE_FONT(HUNTER, 8)
MONOPANEL_DECLARE_FONT(m38, 8)
MONOPANEL_DECLARE_FONT(Minimum, 6)
MONOPANEL_DECLARE_FONT(Minimum_1, 7)
MONOPANEL_DECLARE_FONT(pzim3x5, 3)
MONOPANEL_DECLARE_FONT(Raumsond, 5)
MONOPANEL_DECLARE_FONT(renew, 7)
MONOPANEL_DECLARE_FONT(sloth, 6)
MONOPANEL_DECLARE_FONT(SUPERDIG, 6)
MONOPANEL_DECLARE_FONT(tama_mini02, 5)
MONOPANEL_DECLARE_FONT(zxpix, 6)

#undef MONOPANEL_DECLARE_FONT

// All built-in fonts in definition order, for tools and tests that go over
// the whole set.
struct BuiltinFont {
    const char* name;  // the part after "font_", e.g. "5x5"
    const Font* font;
};
extern const BuiltinFont builtin_fonts[];
extern const int builtin_font_count;

#endif
