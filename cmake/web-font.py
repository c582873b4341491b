#!/usr/bin/python3
"""Cuts the page's font down to what the game can show, at build time:

    web-font.py FONT OUT SOURCES...

OUT keeps the glyphs of the scripts the game's own texts and the remote configuration's texts
(news, promotions: European languages) are written in: Latin with its accents, Greek and
Cyrillic, the punctuation, currency and arrows of everyday text, every character that a file of
SOURCES writes (the game's symbols: the play triangle, the gear, the star), and U+FFFD, which the
game draws for any character the font lacks.
"""

import re
import sys

from fontTools import subset

RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x024F),  # Latin-1, Latin Extended-A and -B
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x052F),  # Cyrillic
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x206F),  # General Punctuation
    (0x20A0, 0x20CF),  # currency
    (0x2100, 0x215F),  # letterlike symbols, number forms
    (0x2190, 0x21FF),  # arrows
    (0xFFFD, 0xFFFD),  # the replacement character: the glyph for whatever is missing
]


def source_characters(paths):
    """Every non-ASCII character a source writes, raw or as a \\uXXXX escape."""
    found = set()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        found.update(ord(c) for c in text if ord(c) > 0x7E)
        found.update(int(h, 16) for h in re.findall(r"\\u([0-9A-Fa-f]{4})", text))
        found.update(int(h, 16) for h in re.findall(r"\\U([0-9A-Fa-f]{8})", text))
    return found


def main():
    font, out, *sources = sys.argv[1:]
    wanted = set(source_characters(sources))
    for low, high in RANGES:
        wanted.update(range(low, high + 1))
    options = subset.Options()
    options.layout_features = ["kern", "liga", "ccmp", "locl", "mark", "mkmk"]
    options.name_IDs = ["*"]  # keep the names, and so the font's licence notice
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
