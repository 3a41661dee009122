// Font files in memory and the faces opened from them (see Fonts.h).
#include "platform/text/Fonts.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>

#include "platform/text/FontFiles.h"
#include "platform/system/RegularFile.h"

namespace fonts {

// Asks only whether a file can be read, not whether it holds a usable font.
bool OutlineFileFound() {
    return std::any_of(OutlineFiles().begin(), OutlineFiles().end(), IsReadableRegularFile);
}

namespace {

constexpr int kSmallestMonochrome = 12;  // see smallShapes_

// The Shinonome Mincho of one size: kanji and kana (JIS X 0208), ASCII
// (ISO 8859-1) and half-width katakana (JIS X 0201). The bold files add "b".
struct BitmapFiles {
    // Matched exactly: a face of any other size is drawn from the outline font alone.
    int size;
    const char* kanji;
    const char* roman;
    const char* kana;
};
const BitmapFiles kBitmapFaces[] = {
    {12, "shnmk12min", "shnm6x12a", "shnm6x12r"},
    {14, "shnmk14min", "shnm7x14a", "shnm7x14r"},
    {16, "shnmk16min", "shnm8x16a", "shnm8x16r"},
};

using Bytes = std::vector<uint8_t>;

// A font file's bytes: the file mapped into memory, or unpacked from gzip.
struct FontFile {
    // Points into the mapping or, for a gzip file, into `unpacked`, which must then not change
    // while a face is open.
    const uint8_t* data = nullptr;
    size_t size = 0;
    Bytes unpacked;
};

// Every font file opened so far by path, kept for the run: the faces opened
// from it read it in place. Empty (size 0) when the file could not be read.
std::unordered_map<std::string, FontFile>& Files() {
    // Never destroyed, so the bytes outlive even faces closed while the program exits. References
    // to the entries stay valid as the map grows.
    static auto* files = new std::unordered_map<std::string, FontFile>;
    return *files;
}

// The contents of a gzip file; empty when it is damaged.
Bytes Gunzip(const uint8_t* packed, size_t size) {
    Bytes out;
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and check its trailer.
    if (size == 0 || inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return out;
    out.resize(size * 4);
    z.next_in = const_cast<Bytef*>(packed);
    z.avail_in = uInt(size);
    int result = Z_OK;
    while (result == Z_OK) {
        // Growing may move the buffer, so the output pointer is worked out afresh from total_out
        // each round.
        if (z.total_out == out.size()) out.resize(out.size() * 2);
        z.next_out = out.data() + z.total_out;
        z.avail_out = uInt(out.size() - z.total_out);
        result = inflate(&z, Z_NO_FLUSH);
    }
    // Input that is cut short ends the loop with an error rather than Z_STREAM_END, and what was
    // unpacked so far is dropped.
    out.resize(result == Z_STREAM_END ? z.total_out : 0);
    inflateEnd(&z);
    return out;
}

// Each path is read once. A file that could not be read stays in the map with size 0, so it is not
// tried again.
const FontFile& Load(const std::string& path) {
    auto found = Files().find(path);
    if (found != Files().end()) return found->second;
    FontFile& file = Files()[path];
    const FileBytes mapped = MapFontFile(path);
    // The name alone decides whether to unpack. The length test keeps the start position from
    // wrapping round on a short path.
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0) {
        file.unpacked = Gunzip(mapped.data, mapped.size);
        file.data = file.unpacked.data();
        file.size = file.unpacked.size();
        // The unpacked copy stands on its own, so the mapping can go; a plain file's mapping is
        // kept, as its faces read from it.
        UnmapFontFile(mapped);
    } else {
        file.data = mapped.data;
        file.size = mapped.size;
    }
    return file;
}

TTF_Font* Open(const std::string& path, int size) {
    const FontFile& file = Load(path);
    if (file.size == 0) return nullptr;
    // SDL does not copy the memory, which is why the bytes stay in Files(). The 1 below makes the
    // font close this stream, which frees the wrapper and not the bytes.
    SDL_RWops* rw = SDL_RWFromConstMem(file.data, int(file.size));
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

TTF_Font* OpenOutline(int size, const std::string& only) {
    if (!only.empty()) return Open(only, size);
    for (const std::string& path : OutlineFiles()) {
        // A file that reads but does not open as a font is passed over for the next one.
        if (TTF_Font* font = Open(path, size)) return font;
    }
    return nullptr;
}

std::string BitmapPath(const char* name, bool bold) { return BitmapFile(std::string(name) + (bold ? "b" : "")); }

TTF_Font* OpenBitmap(const char* name, bool bold, int size) {
    return Open(BitmapPath(name, bold), size);
}

void Close(TTF_Font*& font) {
    if (font) TTF_CloseFont(font);
    font = nullptr;
}

// The JIS X 0208 code of a double-byte CP932 character (0 for none).
uint32_t JisOf(Code code) {
    // Each lead byte covers two JIS rows, and trails from 0x9F belong to the second. 0x82A0 starts
    // at row 0x23, moves to 0x24 and gets cell 0xA0 - 0x7E = 0x22, giving 0x2422. The smaller
    // subtraction above 0x7F closes the gap left by that unused trail.
    const uint32_t lead = code >> 8, trail = code & 0xFF;
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return 0;
    uint32_t row;
    if (lead >= 0x81 && lead <= 0x9F) row = (lead - 0x81) * 2 + 0x21;
    else if (lead >= 0xE0 && lead <= 0xEF) row = (lead - 0xE0) * 2 + 0x5F;
    else return 0;
    if (trail >= 0x9F) return (row + 1) << 8 | (trail - 0x7E);
    return row << 8 | (trail - (trail > 0x7F ? 0x20 : 0x1F));
}

}  // namespace

// Fills the map ahead of the first face. Bold bitmap files are left out and load when a bold face
// first asks for them.
void ReadFontFiles() {
    for (const std::string& path : OutlineFiles()) {
        if (Load(path).size > 0) break;
    }
    for (const BitmapFiles& files : kBitmapFaces) {
        for (const char* name : {files.kanji, files.roman, files.kana}) Load(BitmapPath(name, false));
    }
}

Face::Face(int size, bool bold, const std::string& outlineOnly) : size_(size), bold_(bold) {
    if (size <= 0 || TTF_WasInit() == 0) return;
    outline_ = OpenOutline(size, outlineOnly);
    // Without an outline no other font is opened, and Render gives empty glyphs.
    if (!outline_) return;
    TTF_SetFontHinting(outline_, TTF_HINTING_MONO);
    if (bold) TTF_SetFontStyle(outline_, TTF_STYLE_BOLD);
    ascent_ = TTF_FontAscent(outline_);
    if (size < kSmallestMonochrome) {
        // The same file opened a second time, because hinting is set per font: this one gives the
        // shapes and outline_ still gives the advances.
        smallShapes_ = OpenOutline(size, outlineOnly);
        if (smallShapes_) {
            TTF_SetFontHinting(smallShapes_, TTF_HINTING_LIGHT);
            if (bold) TTF_SetFontStyle(smallShapes_, TTF_STYLE_BOLD);
        }
    }
    if (!outlineOnly.empty()) return;
    for (const BitmapFiles& files : kBitmapFaces) {
        if (files.size != size) continue;
        kanji_ = OpenBitmap(files.kanji, bold, size);
        roman_ = OpenBitmap(files.roman, bold, size);
        kana_ = OpenBitmap(files.kana, bold, size);
        // All three or none, so Render need only test kanji_ to know the whole set is there.
        if (kanji_ && roman_ && kana_) {
            ascent_ = TTF_FontAscent(kanji_);
        } else {
            Close(kanji_);
            Close(roman_);
            Close(kana_);
        }
    }
}

Face::~Face() {
    for (TTF_Font** font : {&outline_, &smallShapes_, &kanji_, &roman_, &kana_}) Close(*font);
}

// The code alone is the key, so a code must come with the same unicode each time. Empty glyphs are
// kept too.
const Glyph& Face::GlyphOf(Code code, uint32_t unicode) {
    auto found = glyphs_.find(code);
    if (found == glyphs_.end()) found = glyphs_.emplace(code, Render(code, unicode)).first;
    return found->second;
}

Glyph Face::Render(Code code, uint32_t unicode) const {
    Glyph glyph;
    if (!outline_) return glyph;
    TTF_Font* font = outline_;
    uint32_t index = unicode;
    if (kanji_) {
        TTF_Font* bitmap = nullptr;
        // The outline font is looked up by code point, the roman and kana fonts by the single
        // CP932 byte, and the kanji font by JIS code.
        uint32_t bitmapIndex = code;
        if (code >= 0x20 && code < 0x7F) bitmap = roman_;
        else if (code >= 0xA1 && code <= 0xDF) bitmap = kana_;
        else if (code > 0xFF) bitmap = kanji_, bitmapIndex = JisOf(code);
        // A character the bitmap font lacks falls back to the outline, still indexed by code
        // point.
        if (bitmap && bitmapIndex != 0 && TTF_GlyphIsProvided32(bitmap, bitmapIndex)) {
            font = bitmap;
            index = bitmapIndex;
        }
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, shapeAdvance = 0;
    if (TTF_GlyphMetrics32(font, index, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) {
        return glyph;
    }
    if (font == outline_ && smallShapes_) {
        font = smallShapes_;
        // Replaces the bounds, since they must match the shape drawn, but leaves glyph.advance
        // alone so spacing stays that of outline_.
        TTF_GlyphMetrics32(font, index, &minX, &maxX, &minY, &maxY, &shapeAdvance);
    }
    // A blank glyph (a space) has no surface, only its advance.
    SDL_Surface* s = TTF_RenderGlyph32_Solid(font, index, SDL_Color{255, 255, 255, 255});
    if (!s) return glyph;
    glyph.left = std::min(0, minX);
    // Puts fonts of different ascents on one baseline: with ascent_ 14, a font of ascent 12 starts
    // 2 rows down.
    glyph.top = ascent_ - TTF_FontAscent(font);
    glyph.w = s->w;
    glyph.h = s->h;
    glyph.bits.resize(size_t(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Surface rows are `pitch` bytes apart, which may be more than the width; `bits` is packed
        // without gaps.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) glyph.bits[size_t(y) * s->w + x] = row[x] ? 255 : 0;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return glyph;
}

}  // namespace fonts
