// Game text is UTF-8. CP932 (Windows Shift-JIS) only gives each character two
// things: its glyph in the Shinonome bitmap fonts, which are indexed by JIS
// code, and its width: a character that is one byte in CP932 is half width,
// one of two bytes full width. The codes come from a table made at build time
// from glibc's CP932 (platform/text/cp932-table.py), the encoder the game's text
// was once compiled with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One character of UTF-8 text.
struct TextCharacter {
    uint32_t unicode = 0;  // the code point; '?' for a byte that starts no character
    uint32_t cp932 = 0;    // the byte, or lead byte << 8 | trail byte; 0 for none
    int columns = 0;       // 1 half width, 2 full width (also a character CP932 lacks)
    size_t bytes = 0;      // its length in the text
};

// The character that starts at text[at] (at < text.size()). A byte that
// starts no whole, well-formed UTF-8 character is a character of its own,
// read as '?'.
TextCharacter CharacterAt(std::string_view text, size_t at);

// The most of `text`'s first `bytes` bytes that ends between two characters
// (never inside one's continuation bytes): where to cut it.
size_t CharacterCut(std::string_view text, size_t bytes);

// The CP932 code of a code point, 0 when CP932 has none.
uint32_t Cp932Code(uint32_t unicode);
