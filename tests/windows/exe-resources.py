#!/usr/bin/python3
"""Checks what a windowed program of the zip (karsolde.exe, karsolde-editor.exe)
tells Windows of itself: it is a windowed program (no console window of its
own); its version resource (the four numbers of its file and product
versions and their texts) and its manifest (the same version, per-monitor
DPI awareness, long paths) all name the package's version, and the
resource names the program's own file.
  tests/windows/exe-resources.py EXE VERSION   (VERSION: the VERSION file's, 1.02)"""
import os
import re
import struct
import sys

exe = open(sys.argv[1], 'rb').read()
version = sys.argv[2]
numbers = [int(part) for part in (version.split('.') + ['0'] * 4)[:4]]
problems = []

# The PE header's subsystem: 2 for a windowed program, 3 for a console one.
pe = struct.unpack_from('<I', exe, 0x3C)[0]
subsystem = struct.unpack_from('<H', exe, pe + 4 + 20 + 68)[0]
if exe[pe:pe + 4] != b'PE\0\0' or subsystem != 2:
    problems.append(f'not a windowed program (subsystem {subsystem})')

# VS_FIXEDFILEINFO: its signature, then the structure's version, then the
# file and product versions as two 32-bit halves each.
at = exe.find(struct.pack('<I', 0xFEEF04BD))
if at < 0:
    problems.append('no version resource')
else:
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from('<4I', exe, at + 8)
    for what, ms, ls in (('file', file_ms, file_ls), ('product', product_ms, product_ls)):
        found = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        if found != numbers:
            problems.append(f'the {what} version is {found}, not {numbers}')

# The version texts, in UTF-16 as the resource holds them.
texts = {'FileVersion': version, 'ProductVersion': version,
         'OriginalFilename': os.path.basename(sys.argv[1])}
for key, expected in texts.items():
    text = (key + '\0').encode('utf-16-le')
    at = exe.find(text)
    if at < 0:
        problems.append(f'no {key} text')
        continue
    at += len(text)
    at += at % 4  # the value is aligned to 32 bits
    end = exe.find(b'\0\0', at)
    while end >= 0 and (end - at) % 2:
        end = exe.find(b'\0\0', end + 1)
    value = exe[at:end].decode('utf-16-le')
    if value != expected:
        problems.append(f'{key} is {value!r}, not {expected!r}')

manifest = re.search(rb'<assembly.*?</assembly>', exe, re.S)
if manifest is None:
    problems.append('no manifest')
else:
    text = manifest.group(0).decode()
    dotted = '.'.join(map(str, numbers))
    identity = re.search(r'<assemblyIdentity[^>]*version="([^"]*)"', text)
    if identity is None or identity.group(1) != dotted:
        problems.append(f'the manifest names version {identity and identity.group(1)}, not {dotted}')
    if not re.search(r'<dpiAwareness[^>]*>\s*PerMonitorV2', text):
        problems.append('the manifest declares no per-monitor DPI awareness')
    if not re.search(r'<longPathAware[^>]*>\s*true\s*<', text):
        problems.append('the manifest declares no long-path awareness')

for problem in problems:
    print(f'exe-resources.py: {sys.argv[1]}: {problem}', file=sys.stderr)
sys.exit(1 if problems else 0)
