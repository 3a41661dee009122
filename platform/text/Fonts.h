// The faces text is drawn with (Fonts.cpp), for Text.cpp. Not for game code.
//
// "ＭＳ 明朝" is drawn with crisp 1-bit glyphs: the Shinonome bitmap Mincho
// at the sizes it was drawn for (12, 14 and 16 pixels, with its own bold
// weight), IPA Mincho hinted for monochrome at every other size and for the
// characters the bitmap fonts lack (e.g. "Ⅲ"). The font files are read into memory once
// and kept for the run; faces are opened per size and weight.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fonts {

// One glyph: w x h coverage, 0 or 255, whose top left lies `left` pixels right
// of the pen and `top` pixels below the top of the line box; the pen then
// moves `advance` pixels right.
struct Glyph {
    int left = 0, top = 0, w = 0, h = 0, advance = 0;
    std::vector<uint8_t> bits;
};

// A character as one number: its CP932 code, the byte or lead byte << 8 |
// trail byte; or, for a character CP932 lacks, kNoCp932 + its code point.
using Code = uint32_t;
constexpr Code kNoCp932 = 0x10000;

class Face {
public:
    // Nothing is drawn (every glyph blank, no advance) when no font file
    // was found. A non-empty `outlineOnly` (for tests) is the outline font
    // file to use, alone, without the bitmap faces.
    Face(int size, bool bold, const std::string& outlineOnly = "");
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    int Size() const { return size_; }
    bool Bold() const { return bold_; }
    bool HasFont() const { return outline_ != nullptr; }

    // The glyph of character `code`, which is `unicode` in Unicode; rendered
    // the first time it is asked for.
    const Glyph& GlyphOf(Code code, uint32_t unicode);

private:
    Glyph Render(Code code, uint32_t unicode) const;

    int size_ = 0;
    bool bold_ = false;
    TTF_Font* outline_ = nullptr;  // IPA Mincho, hinted for monochrome
    // Below 12 pixels the monochrome hinting breaks digits apart ('2' becomes
    // an '8'): there the outline glyphs take their shapes from the same font
    // hinted lightly, and keep the monochrome advances.
    TTF_Font* smallShapes_ = nullptr;
    // The bitmap Mincho of this size, when there is one: JIS X 0208 kanji
    // and kana, ASCII, and half-width katakana by their CP932 byte.
    TTF_Font* kanji_ = nullptr;
    TTF_Font* roman_ = nullptr;
    TTF_Font* kana_ = nullptr;
    int ascent_ = 0;  // of the line box, where every glyph's baseline lies
    std::unordered_map<Code, Glyph> glyphs_;
};

// Reads every font file into memory, once per run, so that no frame waits
// for it later.
void ReadFontFiles();

}  // namespace fonts
