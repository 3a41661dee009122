#!/usr/bin/python3
"""The page's cut-down fonts draw every character of the game's text, in
every language it has, exactly as the whole fonts do:
   web/test/font-test.py REPOSITORY STAGE_FOLDER
REPOSITORY gives the text (web/game-text.py) and the whole fonts (the paths
in the stage are the system's); STAGE_FOLDER holds the page's fonts at the
same paths. For the outline font every character's glyph (points, flags,
instructions, advance), the hinting programs and the metrics are compared;
for a bitmap font every character's BDF entry (metrics and bits) and the
font's properties. The system's bitmap fonts are gzipped, the page's plain
(its data package is compressed as a whole).
"""
import gzip
import pathlib
import re
import runpy
import subprocess
import sys
import types

from fontTools.ttLib import TTFont

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def glyph_of(font, char):
    """What the text code draws for `char`: outline, instructions, metrics."""
    name = font.getBestCmap().get(ord(char))
    if name is None:
        return None
    glyf = font["glyf"]
    glyph = glyf[name]
    coordinates, ends, flags = glyph.getCoordinates(glyf)
    program = glyph.program.getBytecode() if hasattr(glyph, "program") else b""
    return (list(coordinates), list(ends), bytes(flags), program, font["hmtx"][name])


def compare_outline(text, whole_path, cut_path):
    whole, cut = TTFont(whole_path), TTFont(cut_path)
    for table in ("fpgm", "prep", "cvt ", "gasp"):
        check(whole[table].compile(whole) == cut[table].compile(cut), f"{cut_path.name}: the {table.strip()} table is kept")
    for table, fields in (("hhea", ("ascent", "descent", "lineGap")), ("head", ("unitsPerEm", "yMin", "yMax")),
                          ("OS/2", ("sTypoAscender", "sTypoDescender", "usWinAscent", "usWinDescent")),
                          ("maxp", ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                                    "maxInstructionDefs", "maxStackElements"))):
        same = all(getattr(whole[table], f) == getattr(cut[table], f) for f in fields)
        check(same, f"{cut_path.name}: the {table} metrics are kept")
    missing = [c for c in text if glyph_of(whole, c) is not None and glyph_of(whole, c) != glyph_of(cut, c)]
    check(not missing, f"{cut_path.name}: every character of the game's text has its glyph"
          + (": not " + "".join(missing[:40]) if missing else ""))


def pcf_of(path):
    """A PCF file's bytes, gzipped (the system's) or plain (the page's)."""
    return gzip.decompress(path.read_bytes()) if path.suffix == ".gz" else path.read_bytes()


def bdf_of(path):
    bdf = subprocess.run(["pcf2bdf"], input=pcf_of(path), capture_output=True, check=True).stdout.decode("latin-1")
    head = bdf.split("STARTCHAR", 1)[0]
    chars = {}
    for entry in re.findall(r"STARTCHAR.*?ENDCHAR", bdf, re.S):
        code = int(re.search(r"^ENCODING (-?\d+)", entry, re.M).group(1))
        chars[code] = re.sub(r"^STARTCHAR.*\n", "", entry)
    properties = re.search(r"STARTPROPERTIES.*?ENDPROPERTIES", head, re.S).group(0)
    return properties, re.search(r"^FONTBOUNDINGBOX.*$", head, re.M).group(0), chars


def compare_bitmap(codes, whole_path, cut_path):
    whole_props, _, whole = bdf_of(whole_path)
    cut_props, _, cut = bdf_of(cut_path)
    check(whole_props == cut_props, f"{cut_path.name}: the font's properties are kept")
    missing = [code for code in codes if code in whole and whole[code] != cut.get(code)]
    check(not missing, f"{cut_path.name}: every JIS character of the game's text has its glyph"
          + (": not " + " ".join("%04X" % c for c in missing[:40]) if missing else ""))


def load_script(path):
    """A build script of ours (its name has a dash, so it is no module) as an
    object whose attributes are its functions."""
    return types.SimpleNamespace(**runpy.run_path(str(path)))


def main():
    root, stage = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    game_text = load_script(root / "web" / "game-text.py")
    font_subset = load_script(root / "web" / "font-subset.py")
    text = game_text.game_text(root)
    # Every language: the Japanese of the sources and each translation.
    languages = ["ja"] + [p.stem for p in sorted((root / "po").glob("*.po"))] if (root / "po").is_dir() else ["ja"]
    check(all(c in text for c in "タイトルＧ0123456789ABCabc"), "the game's text holds its kana, letters and digits")
    print("     languages: " + " ".join(languages) + f"; {len(text)} characters")
    fonts = sorted(p for p in stage.rglob("*") if p.is_file() and p.parent.name in ("misc", "ipafont-mincho"))
    check(any(p.suffix == ".ttf" for p in fonts) and any(p.name.startswith("shnmk") for p in fonts),
          "the stage holds the outline and the bitmap fonts")
    for cut in fonts:
        whole = pathlib.Path("/") / cut.relative_to(stage)
        if cut.suffix == ".pcf":  # the system's is gzipped
            whole = whole.with_name(whole.name + ".gz")
            check(cut.read_bytes()[:4] == b"\x01fcp", f"{cut.name}: a plain PCF file")
        if cut.suffix == ".ttf":
            compare_outline(text, whole, cut)
        elif cut.name.startswith("shnmk"):
            compare_bitmap(font_subset.jis_codes(text), whole, cut)
        else:
            check(pcf_of(whole) == pcf_of(cut), f"{cut.name}: copied whole")
    if failures:
        sys.exit(f"{len(failures)} font check(s) failed")
    print("font test passed")


if __name__ == "__main__":
    main()
