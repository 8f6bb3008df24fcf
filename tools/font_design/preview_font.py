#!/usr/bin/env python3
"""Draws a glyph source as a PNG: every glyph on its advance with the
baseline marked, then sample lines set with the advances.

    python3 tools/font_design/preview_font.py fonts/glyphs/sans24.font OUT.png [ZOOM]
"""

import sys

from draft_fonts import write_png

SAMPLES = ["-12.5°C 21:45 +3.0% 99°F", "Living Room 7.5 µA ±0.1 €4 • ← ↑ → ↓ …",
           "The quick brown fox jumps over", "a lazy dog! (0123456789) [x]",
           "{@#$&*} <=> ^_` ~|\\/ ?;:,'\""]


def read_font(path):
    header, glyphs, order = {}, {}, []
    name = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for line in lines:
        if name is None and (not line or line.startswith("#")):
            continue
        if line.startswith("char "):
            label = line[5:]
            if " = " in label:
                src, dst = label.split(" = ")
                glyphs[key(src)] = glyphs[key(dst)]
                order.append(key(src))
                name = None
                continue
            name = key(label)
            glyphs[name] = {"advance": None, "rows": []}
            order.append(name)
        elif name is not None and line.startswith("advance "):
            glyphs[name]["advance"] = int(line.split()[1])
        elif name is not None and line and set(line) <= set(".#"):
            glyphs[name]["rows"].append(line)
        elif not line:
            name = None
        else:
            k, v = line.split()
            header[k] = v
    for g in glyphs.values():
        if g["advance"] is None:
            inked = [i + 1 for row in g["rows"] for i, c in enumerate(row) if c == "#"]
            g["advance"] = max(inked, default=0)
    return header, glyphs, order


def key(label):
    """The character a glyph's label names: a word, U+XXXX or the character itself."""
    if label == "space":
        return " "
    if label == "del":
        return "\x7f"
    if label.startswith("U+"):
        return chr(int(label[2:], 16))
    return label


def main():
    path, out = sys.argv[1], sys.argv[2]
    zoom = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    header, glyphs, order = read_font(path)
    height, width = int(header["height"]), int(header["width"])
    ascent = int(header.get("ascent", height))
    fallback = key(header.get("fallback", "U+FFFD"))
    per_row = 16
    cw, ch = (width + 2) * zoom, (height + 2) * zoom
    rows = (len(order) + per_row - 1) // per_row
    line_h = int(header.get("line_height", height + 1)) * zoom
    img_w = max(per_row * cw, max(sum(glyphs.get(c, glyphs.get(fallback))["advance"] for c in s) for s in SAMPLES) * zoom) + 2 * zoom
    img_h = rows * ch + line_h * len(SAMPLES) + 2 * zoom
    img = [[255] * img_w for _ in range(img_h)]

    def draw(g, ox, oy, guides):
        if guides:
            for y in range(height * zoom):
                for x in range(g["advance"] * zoom):
                    img[oy + y][ox + x] = 230
            for x in range(width * zoom):
                img[oy + ascent * zoom][ox + x] = 150
        for r, row in enumerate(g["rows"]):
            for c, v in enumerate(row):
                if v == "#":
                    for y in range(zoom):
                        for x in range(zoom):
                            img[oy + r * zoom + y][ox + c * zoom + x] = 0

    for i, name in enumerate(order):
        draw(glyphs[name], (i % per_row) * cw + zoom, (i // per_row) * ch + zoom, True)
    y = rows * ch + zoom
    for text in SAMPLES:
        x = zoom
        for c in text:
            g = glyphs.get(c, glyphs.get(fallback))
            draw(g, x, y, False)
            x += g["advance"] * zoom
        y += line_h
    write_png(out, img)


if __name__ == "__main__":
    main()
