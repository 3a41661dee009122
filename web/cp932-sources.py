#!/usr/bin/env python3
"""Copies the game's C++ sources for the web compiler, whose clang has no
-fexec-charset: every non-ASCII character inside a narrow string or character
literal becomes the octal escapes of its CP932 bytes, exactly the bytes g++
gives it with -fexec-charset=CP932 (the bytes come from the same glibc iconv).
Comments and everything else stay as they are. A file whose copy would not
change is left alone, so incremental builds stay incremental; a file gone
from the sources is removed from the copy.

    cp932-sources.py SOURCE_ROOT OUT_ROOT FOLDER...
"""
import os
import subprocess
import sys


def literal_spans(text):
    """(start, end) of every string and character literal body in C++ text."""
    spans = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == 'R' and text.startswith('R"', i) and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == '_')):
            delim_end = text.find("(", i + 2)
            closing = ")" + text[i + 2:delim_end] + '"'
            end = text.find(closing, delim_end)
            spans.append((delim_end + 1, end))
            i = end + len(closing)
        elif c in "\"'":
            # A quote after a digit is a digit separator (1'000), not a literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            prefix = text[max(0, i - 2):i]
            wide = prefix.endswith(("L", "u", "U")) and not prefix.endswith("u8")
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            if not wide:
                spans.append((i + 1, j))
            i = j + 1
        else:
            i += 1
    return spans


def cp932_bytes(characters):
    """CP932 bytes of each character, from the system iconv in one call."""
    chars = sorted(characters)
    if not chars:
        return {}
    out = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"],
                         input="\n".join(chars).encode("utf-8"),
                         capture_output=True, check=True).stdout
    parts = out.split(b"\n")
    if len(parts) != len(chars):
        sys.exit("cp932-sources: iconv did not map the characters one to one")
    return dict(zip(chars, parts))


def main():
    source_root, out_root, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    files = []
    for folder in folders:
        for base, _, names in os.walk(os.path.join(source_root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    files.append(os.path.relpath(os.path.join(base, name), source_root))
    texts = {}
    wanted = set()
    for rel in files:
        with open(os.path.join(source_root, rel), encoding="utf-8") as f:
            text = f.read()
        spans = literal_spans(text)
        texts[rel] = (text, spans)
        for a, b in spans:
            wanted.update(ch for ch in text[a:b] if ord(ch) > 127)
    table = cp932_bytes(wanted)
    # A file gone from the sources goes from the copy too.
    for folder in folders:
        for base, _, names in os.walk(os.path.join(out_root, folder)):
            for name in names:
                rel = os.path.relpath(os.path.join(base, name), out_root)
                if rel not in texts:
                    os.remove(os.path.join(out_root, rel))
    for rel, (text, spans) in texts.items():
        pieces, at = [], 0
        for a, b in spans:
            pieces.append(text[at:a])
            pieces.append("".join(
                "".join("\\%03o" % byte for byte in table[ch]) if ord(ch) > 127 else ch
                for ch in text[a:b]))
            at = b
        pieces.append(text[at:])
        converted = "".join(pieces)
        target = os.path.join(out_root, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        try:
            with open(target, encoding="utf-8") as f:
                if f.read() == converted:
                    continue
        except FileNotFoundError:
            pass
        with open(target, "w", encoding="utf-8") as f:
            f.write(converted)


if __name__ == "__main__":
    main()
