#!/usr/bin/python3
"""The page's fonts: each font file cut down to the glyphs of the game's text
(web/game-text.py), drawing those exactly as the whole file does.

   web/font-subset.py TEXT_FILE FONT OUT

An outline font (.ttf) keeps the glyphs of the text with their hinting
(fontTools); a Shinonome kanji font (shnmk*.pcf.gz) keeps the JIS X 0208
characters of the text (through BDF: pcf2bdf, bdftopcf). The Shinonome ASCII
and kana fonts are small and are copied whole. A bitmap font is written
plain when OUT ends in .pcf: the page's data package is compressed as a
whole, and compresses plain PCF files far better than gzipped ones.
"""
import gzip
import os
import re
import subprocess
import sys

from fontTools import subset


def subset_outline(text, source, out):
    options = subset.Options()
    # Everything the text code reads stays as it was: hinting (it renders
    # with monochrome hinting), the .notdef outline, names, metrics.
    options.hinting = True
    options.notdef_glyph = True
    options.notdef_outline = True
    options.recommended_glyphs = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.layout_features = ["*"]
    options.legacy_cmap = True
    options.symbol_cmap = True
    options.glyph_names = True
    options.recalc_bounds = False
    options.recalc_timestamp = False
    options.prune_unicode_ranges = False
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, out, options)


def jis_codes(text):
    """The JIS X 0208 codes (row << 8 | cell) of the text's double-byte characters."""
    codes = set()
    for char in text:
        try:
            sjis = char.encode("cp932")
        except UnicodeEncodeError:
            continue
        if len(sjis) != 2:
            continue
        lead, trail = sjis
        row = (lead - 0x81) * 2 + 0x21 if lead <= 0x9F else (lead - 0xE0) * 2 + 0x5F
        if trail >= 0x9F:
            codes.add((row + 1) << 8 | (trail - 0x7E))
        else:
            codes.add(row << 8 | (trail - (0x20 if trail > 0x7F else 0x1F)))
    return codes


def subset_bdf(bdf, keep):
    """The BDF text with only the characters whose encoding is in `keep`."""
    head, rest = bdf.split("STARTCHAR", 1)
    chars = re.findall(r"STARTCHAR.*?ENDCHAR\n", "STARTCHAR" + rest, re.S)
    kept = [c for c in chars if int(re.search(r"^ENCODING (-?\d+)", c, re.M).group(1)) in keep]
    head = re.sub(r"^CHARS \d+$", "CHARS %d" % len(kept), head, flags=re.M)
    return head + "".join(kept) + "ENDFONT\n"


def write_pcf(out, pcf):
    """The PCF bytes as OUT names them: plain (.pcf) or gzipped (.pcf.gz)."""
    with open(out, "wb") as f:
        if not out.endswith(".gz"):
            f.write(pcf)
            return
        # No name or time in the header: the same fonts make the same file.
        with gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
            z.write(pcf)


def subset_bitmap(text, source, out):
    with gzip.open(source) as f:
        pcf = f.read()
    bdf = subprocess.run(["pcf2bdf"], input=pcf, capture_output=True, check=True).stdout
    small = subset_bdf(bdf.decode("latin-1"), jis_codes(text)).encode("latin-1")
    write_pcf(out, subprocess.run(["bdftopcf"], input=small, capture_output=True, check=True).stdout)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: font-subset.py TEXT_FILE FONT OUT")
    text_file, source, out = sys.argv[1:]
    with open(text_file, encoding="utf-8") as f:
        text = f.read().replace("\n", "")
    name = os.path.basename(source)
    if name.endswith(".ttf"):
        subset_outline(text, source, out)
    elif re.match(r"shnmk\d+min", name):
        subset_bitmap(text, source, out)
    elif name.endswith(".pcf.gz"):
        with gzip.open(source) as f:
            write_pcf(out, f.read())
    else:
        with open(source, "rb") as f, open(out, "wb") as g:
            g.write(f.read())


if __name__ == "__main__":
    main()
