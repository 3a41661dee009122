#!/usr/bin/python3
"""Every character the game can draw, one UTF-8 text on standard output.

The game's text is fixed when it is built: the string literals of its
sources (the folders below), the translations of po/*.po when there are any,
and what it makes of numbers. So the text is every character of those
literals and translations, printable ASCII, and every character of JIS X 0208
that is not a kanji (kana, full-width letters and digits, punctuation and
symbols, box drawing) with the half-width katakana: the fonts made from it
for the page draw anything the game can ask for.
   web/game-text.py REPOSITORY
"""
import pathlib
import re
import sys

GAME_FOLDERS = ["battle", "content", "core", "platform", "screens", "shell", "ui"]

# A C++ comment, or a string or character literal (escapes kept).
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
# A po file's msgid and msgstr strings and their continuation lines.
PO_STRING = re.compile(r'^(?:msgid|msgstr(?:\[\d+\])?|msgid_plural)?\s*"((?:[^"\\]|\\.)*)"\s*$', re.M)


def literals(source):
    for match in TOKEN.finditer(source):
        token = match.group(0)
        if token[0] in "\"'":
            yield token[1:-1]


def kana_and_symbols():
    """JIS X 0208 rows 1 to 8 (everything but the kanji), as Shift-JIS and as
    CP932 read them, and the JIS X 0201 kana."""
    chars = []
    for lead in range(0x81, 0x85):
        for trail in range(0x40, 0xFD):
            for encoding in ("shift_jis", "cp932"):
                try:
                    chars.append(bytes([lead, trail]).decode(encoding))
                except UnicodeDecodeError:
                    pass
    chars += [chr(c) for c in range(0xFF61, 0xFFA0)]
    return chars


def game_text(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update(kana_and_symbols())
    for folder in GAME_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and "test" not in path.parts:
                for literal in literals(path.read_text(encoding="utf-8")):
                    chars.update(literal)
    for path in sorted((root / "po").glob("*.po")) if (root / "po").is_dir() else []:
        for string in PO_STRING.findall(path.read_text(encoding="utf-8")):
            chars.update(string)
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: game-text.py REPOSITORY")
    sys.stdout.write(game_text(pathlib.Path(sys.argv[1])) + "\n")
