// UTF-8 characters and their CP932 codes (see Encoding.h).
#include "platform/text/Encoding.h"

#include <algorithm>

// Made by platform/text/cp932-table.py into the build folder: {code point, CP932
// code} for every code point CP932 encodes, by code point.
extern const uint16_t kCp932Table[][2];
extern const size_t kCp932TableSize;

uint32_t Cp932Code(uint32_t unicode) {
    if (unicode < 0x80) return unicode;  // ASCII is itself (the generator checks)
    if (unicode > 0xFFFF) return 0;
    const uint16_t(*const end)[2] = kCp932Table + kCp932TableSize;
    const uint16_t(*found)[2] = std::lower_bound(
        kCp932Table, end, unicode, [](const uint16_t(&entry)[2], uint32_t u) { return entry[0] < u; });
    return found != end && (*found)[0] == unicode ? (*found)[1] : 0;
}

TextCharacter CharacterAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    TextCharacter c;
    c.unicode = lead;
    c.bytes = 1;
    if (lead >= 0x80) {
        // Continuation bytes after the lead; 0 for a byte no character starts with.
        const size_t follow = lead >= 0xC2 && lead <= 0xDF   ? 1
                              : lead >= 0xE0 && lead <= 0xEF ? 2
                              : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                             : 0;
        constexpr uint32_t kLowest[] = {0, 0x80, 0x800, 0x10000};  // no overlong forms
        uint32_t point = lead & (0x3Fu >> follow);
        size_t i = 1;
        for (; i <= follow && at + i < text.size() && (byte(at + i) & 0xC0) == 0x80; ++i) {
            point = point << 6 | (byte(at + i) & 0x3F);
        }
        const bool whole = follow != 0 && i == follow + 1 && point >= kLowest[follow] &&
                           point <= 0x10FFFF && !(point >= 0xD800 && point < 0xE000);
        c.unicode = whole ? point : '?';
        c.bytes = whole ? follow + 1 : 1;
    }
    c.cp932 = Cp932Code(c.unicode);
    c.columns = c.cp932 != 0 && c.cp932 <= 0xFF ? 1 : 2;
    return c;
}

size_t CharacterCut(std::string_view text, size_t bytes) {
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}
