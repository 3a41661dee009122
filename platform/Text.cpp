// Fonts and text: SDL2_ttf with IPA Mincho standing in for "ＭＳ 明朝".
//
// Size N opens the face at N pixels per em, so a full-width glyph is N pixels
// wide and a half-width one N / 2 (IPA Mincho is monospaced). Thickness 0..7
// draws the regular face, 8 and more the emboldened one. Type 1 (outlined)
// draws a 1-pixel edge, in the edge colour (black by default), around the
// glyphs. (x, y) is the top left of the text's line box, whose height is the
// face's ascent + descent (see FontLineHeight in the tests).
//
// The full hinting wipes out a few thin glyphs at some sizes (the bar of '_'
// at 12, 16 and 20 pixels among others, that of '￣' at 14): those are drawn
// from the same face hinted lightly, in the place the string gives them, with
// their strongest coverage made full as the hinting does with a stem it keeps.
// They may reach below the line box.
//
// Strings are CP932 bytes, converted to UTF-8 only when a string is first
// rendered or measured. Rendered strings are kept as antialiased coverage
// masks (key: face + bytes) in a least-recently-used cache of bounded size,
// and coloured and blended while they are drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "platform/Surface.h"

using namespace framebuffer;

namespace {

const char* const kFontFiles[] = {
    "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
    "/usr/share/fonts/truetype/ipafont-mincho/ipam.ttf",
    "/usr/share/fonts/opentype/ipafont/ipam.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf",
};

constexpr int kBoldThickness = 8;
constexpr size_t kCacheBytes = 16u << 20;  // rendered masks kept at most
constexpr size_t kWidthCacheEntries = 8192;

// An antialiased coverage mask, w x h, row by row.
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
};

// One opened size and style of the font file, shared by every font handle
// that asks for it.
struct Face {
    int size = 0;
    bool bold = false;
    bool outlined = false;
    TTF_Font* fill = nullptr;  // nullptr when the font file is missing
    TTF_Font* edge = nullptr;  // the same with a 1-pixel outline (outlined faces)
    // The same hinted lightly, opened when first needed, for the glyphs the
    // full hinting leaves without a pixel; by code point, those glyphs as they
    // are drawn in their place (see WipedGlyph), an empty mask for the others.
    TTF_Font* light = nullptr;
    std::unordered_map<uint32_t, Mask> wiped;
};

struct Font {
    int size = 0, thickness = 0, type = 0;
    int face = -1;  // index into faces
};

// A rendered string: coverage masks of the glyphs and of their edge, w x h,
// to be placed at (x + dx, y + dy).
struct Rendered {
    int w = 0, h = 0, dx = 0, dy = 0;
    std::vector<uint8_t> fill, edge;
    size_t Bytes() const { return fill.size() + edge.size() + 64; }
};

struct TextState {
    bool ttf = false;
    std::string fontFile;  // "" when none was found
    std::vector<std::unique_ptr<Face>> faces;
    std::vector<std::unique_ptr<Font>> fonts;  // handle h is fonts[h - 1]
    int defaultSize = 16, defaultThickness = 6;
    // LRU cache of rendered strings, most recent first.
    std::list<std::pair<std::string, Rendered>> cache;
    std::unordered_map<std::string, std::list<std::pair<std::string, Rendered>>::iterator> index;
    size_t cacheBytes = 0;
    std::unordered_map<std::string, int> widths;
};

TextState* state = nullptr;
std::string fontFileForTesting;

int FaceFor(int size, int thickness, int type) {
    bool bold = thickness >= kBoldThickness;
    bool outlined = type == FONT_OUTLINED;
    for (size_t i = 0; i < state->faces.size(); ++i) {
        const Face& f = *state->faces[i];
        if (f.size == size && f.bold == bold && f.outlined == outlined) return int(i);
    }
    auto face = std::make_unique<Face>();
    face->size = size;
    face->bold = bold;
    face->outlined = outlined;
    if (state->ttf && !state->fontFile.empty() && size > 0) {
        face->fill = TTF_OpenFont(state->fontFile.c_str(), size);
        if (face->fill && outlined) {
            face->edge = TTF_OpenFont(state->fontFile.c_str(), size);
            if (face->edge) TTF_SetFontOutline(face->edge, 1);
        }
        for (TTF_Font* f : {face->fill, face->edge}) {
            if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
    }
    state->faces.push_back(std::move(face));
    return int(state->faces.size()) - 1;
}

Font* FindFont(int handle) {
    if (!state || handle < 1 || handle > int(state->fonts.size())) return nullptr;
    return state->fonts[handle - 1].get();
}

// The default font as it stands.
int DefaultFace() {
    return FaceFor(state->defaultSize, state->defaultThickness, FONT_PLAIN);
}

std::string CacheKey(int face, const char* text, size_t length) {
    std::string key(reinterpret_cast<const char*>(&face), sizeof face);
    key.append(text, length);
    return key;
}

// Text up to `limit` bytes or its terminating zero, without a trailing lone
// lead byte.
size_t TextLength(const char* text, int limit) {
    size_t n = limit < 0 ? std::strlen(text) : strnlen(text, size_t(limit));
    size_t i = 0;
    while (i < n) {
        size_t step = IsShiftJisLeadByte((unsigned char)text[i]) ? 2 : 1;
        if (i + step > n) break;
        i += step;
    }
    return i;
}

const SDL_Color kWhite{255, 255, 255, 255};

// The alpha of a rendered surface, which is then freed; empty for none.
Mask TakeCoverage(SDL_Surface* s) {
    Mask mask;
    if (!s) return mask;
    mask.w = s->w;
    mask.h = s->h;
    mask.a.resize(size_t(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) mask.a[size_t(y) * s->w + x] = uint8_t(row[x] >> 24);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return mask;
}

bool HasInk(const Mask& mask) {
    return std::any_of(mask.a.begin(), mask.a.end(), [](uint8_t a) { return a != 0; });
}

// `src` with its top left at (x, y) >= 0 in a blank w x h mask, cut to it.
Mask Placed(const Mask& src, int x, int y, int w, int h) {
    Mask out{w, h, std::vector<uint8_t>(size_t(w) * h, 0)};
    for (int sy = 0; sy < src.h && y + sy < h; ++sy) {
        for (int sx = 0; sx < src.w && x + sx < w; ++sx) {
            out.a[size_t(y + sy) * w + x + sx] = src.a[size_t(sy) * src.w + sx];
        }
    }
    return out;
}

// Lays `glyph` over `mask` with its top left at (x, y) >= 0, keeping the
// larger coverage; the mask grows right and down as far as the glyph needs.
void Stamp(Mask& mask, const Mask& glyph, int x, int y) {
    const int w = std::max(mask.w, x + glyph.w), h = std::max(mask.h, y + glyph.h);
    if (w != mask.w || h != mask.h) mask = Placed(mask, 0, 0, w, h);
    for (int gy = 0; gy < glyph.h; ++gy) {
        for (int gx = 0; gx < glyph.w; ++gx) {
            uint8_t& a = mask.a[size_t(y + gy) * w + x + gx];
            a = std::max(a, glyph.a[size_t(gy) * glyph.w + gx]);
        }
    }
}

// The code point that starts at utf8[at]; `at` moves past it.
uint32_t NextCodePoint(const std::string& utf8, size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(utf8[at++]);
    const int follow = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    uint32_t code = follow == 0 ? lead : lead & (0x3Fu >> follow);
    for (int k = 0; k < follow && at < utf8.size(); ++k) code = code << 6 | (utf8[at++] & 0x3F);
    return code;
}

TTF_Font* LightFont(Face& face) {
    if (!face.light) {
        face.light = TTF_OpenFont(state->fontFile.c_str(), face.size);
        if (face.light) {
            TTF_SetFontHinting(face.light, TTF_HINTING_LIGHT);
            if (face.bold) TTF_SetFontStyle(face.light, TTF_STYLE_BOLD);
        }
    }
    return face.light;
}

// A glyph's coverage scaled so that its strongest pixel is full: a bar thinner
// than a pixel becomes a whole row, as the full hinting draws thin stems.
void Strengthen(Mask& glyph) {
    const int strongest = glyph.a.empty() ? 0 : *std::max_element(glyph.a.begin(), glyph.a.end());
    if (strongest == 0) return;
    for (uint8_t& a : glyph.a) a = uint8_t((a * 255 + strongest / 2) / strongest);
}

// When the full hinting leaves glyph `code` without a pixel although it has
// some: the glyph hinted lightly and strengthened, as it is drawn in its
// place. nullptr for every other glyph. Worked out once per face and glyph.
const Mask* WipedGlyph(Face& face, uint32_t code) {
    auto found = face.wiped.find(code);
    if (found == face.wiped.end()) {
        Mask glyph;
        if (TTF_GlyphIsProvided32(face.fill, code) &&
            !HasInk(TakeCoverage(TTF_RenderGlyph32_Blended(face.fill, code, kWhite)))) {
            if (TTF_Font* light = LightFont(face)) {
                glyph = TakeCoverage(TTF_RenderGlyph32_Blended(light, code, kWhite));
                if (HasInk(glyph)) Strengthen(glyph);
                else glyph = Mask{};
            }
        }
        found = face.wiped.emplace(code, std::move(glyph)).first;
    }
    return found->second.a.empty() ? nullptr : &found->second;
}

// Draws the glyphs of the string the full hinting wiped out into its fill
// mask, each lightly hinted where the text before it ends.
void RestoreWipedGlyphs(Face& face, const std::string& utf8, Mask& fill) {
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const Mask* glyph = WipedGlyph(face, NextCodePoint(utf8, at));
        if (!glyph) continue;
        int x = 0, h = 0;
        if (start > 0 && TTF_SizeUTF8(face.fill, utf8.substr(0, start).c_str(), &x, &h) != 0) {
            continue;
        }
        Stamp(fill, *glyph, x, 0);
    }
}

Rendered Render(Face& face, const std::string& utf8) {
    Rendered r;
    if (!face.fill || utf8.empty()) return r;
    Mask fill = TakeCoverage(TTF_RenderUTF8_Blended(face.fill, utf8.c_str(), kWhite));
    if (fill.a.empty()) return r;
    const int fillW = fill.w, fillH = fill.h;  // the line as the face draws it
    RestoreWipedGlyphs(face, utf8, fill);
    Mask edge;
    if (face.edge) edge = TakeCoverage(TTF_RenderUTF8_Blended(face.edge, utf8.c_str(), kWhite));
    if (edge.a.empty()) {
        r.w = fill.w;
        r.h = fill.h;
        r.fill = std::move(fill.a);
        return r;
    }
    // The edge line is larger by the outline on every side; the fill goes in
    // its middle.
    const int ox = (edge.w - fillW) / 2, oy = (edge.h - fillH) / 2;
    r.w = std::max(edge.w, ox + fill.w);
    r.h = std::max(edge.h, oy + fill.h);
    r.edge = Placed(edge, 0, 0, r.w, r.h).a;
    r.fill = Placed(fill, ox, oy, r.w, r.h).a;
    r.dx = -ox;
    r.dy = -oy;
    return r;
}

const Rendered& Lookup(int faceIndex, const char* text, size_t length) {
    std::string key = CacheKey(faceIndex, text, length);
    auto found = state->index.find(key);
    if (found != state->index.end()) {
        state->cache.splice(state->cache.begin(), state->cache, found->second);
        return found->second->second;
    }
    Rendered r = Render(*state->faces[faceIndex], Cp932ToUtf8(std::string_view(text, length)));
    state->cacheBytes += r.Bytes();
    state->cache.emplace_front(key, std::move(r));
    state->index[key] = state->cache.begin();
    while (state->cacheBytes > kCacheBytes && state->cache.size() > 1) {
        auto& last = state->cache.back();
        state->cacheBytes -= last.second.Bytes();
        state->index.erase(last.first);
        state->cache.pop_back();
    }
    return state->cache.front().second;
}

int Draw(int x, int y, const char* text, unsigned colour, int faceIndex, unsigned edgeColour) {
    if (!text || faceIndex < 0) return -1;
    Target t;
    Blend b = CurrentBlend();
    if (!CurrentTarget(t) || !b.Visible()) return 0;
    size_t length = TextLength(text, -1);
    if (length == 0) return 0;
    const Rendered& r = Lookup(faceIndex, text, length);
    x = Coord(x) + r.dx;
    y = Coord(y) + r.dy;
    Rect d = Rect{x, y, x + r.w, y + r.h}.Intersect(t.clip);
    if (d.Empty()) return 0;
    blend::MaskFn row = blend::kMaskRow[b.mode];
    int n = d.x2 - d.x1;
    for (int py = d.y1; py < d.y2; ++py) {
        size_t at = size_t(py - y) * r.w + (d.x1 - x);
        uint32_t* dst = t.image->Row(py) + d.x1;
        if (!r.edge.empty()) row(dst, r.edge.data() + at, n, edgeColour & blend::kRgb, b.strength);
        row(dst, r.fill.data() + at, n, colour & blend::kRgb, b.strength);
    }
    return 0;
}

std::string Format(const char* format, va_list args) {
    char small[256];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (n < int(sizeof small)) return std::string(small, size_t(n));
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(size_t(n));
    return out;
}

}  // namespace

namespace text {

void Reset() {
    Release();
    state = new TextState;
    state->ttf = TTF_Init() == 0;
    if (!fontFileForTesting.empty()) {
        std::FILE* f = std::fopen(fontFileForTesting.c_str(), "rb");
        if (f) {
            std::fclose(f);
            state->fontFile = fontFileForTesting;
        }
        return;
    }
    for (const char* file : kFontFiles) {
        if (FILE* f = std::fopen(file, "rb")) {
            std::fclose(f);
            state->fontFile = file;
            break;
        }
    }
}

void Release() {
    if (!state) return;
    for (auto& face : state->faces) {
        if (face->fill) TTF_CloseFont(face->fill);
        if (face->edge) TTF_CloseFont(face->edge);
        if (face->light) TTF_CloseFont(face->light);
    }
    if (state->ttf) TTF_Quit();
    delete state;
    state = nullptr;
}

void UseFontFileForTesting(const char* path) { fontFileForTesting = path ? path : ""; }

}  // namespace text

int CreateFontToHandle(const char*, int size, int thickness, int type, int, int, int, int, int) {
    if (!state || size <= 0) return -1;
    auto font = std::make_unique<Font>();
    font->size = size;
    font->thickness = thickness;
    font->type = type == FONT_OUTLINED ? FONT_OUTLINED : FONT_PLAIN;
    font->face = FaceFor(size, thickness, font->type);
    state->fonts.push_back(std::move(font));
    return int(state->fonts.size());
}

int DeleteFontHandle(int font) {
    if (!FindFont(font)) return -1;
    state->fonts[font - 1].reset();
    return 0;
}

int QueryFontSize(int font) {
    const Font* f = FindFont(font);
    return f ? f->size : -1;
}

int TextWidthWithFont(const char* text, int byteLength, int font, int) {
    const Font* f = FindFont(font);
    if (!f || !text) return -1;
    size_t length = TextLength(text, byteLength);
    const Face& face = *state->faces[f->face];
    if (length == 0 || !face.fill) return 0;
    std::string key = CacheKey(f->face, text, length);
    auto found = state->widths.find(key);
    if (found != state->widths.end()) return found->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face.fill, Cp932ToUtf8(std::string_view(text, length)).c_str(), &w, &h) != 0) {
        w = 0;
    }
    if (state->widths.size() >= kWidthCacheEntries) state->widths.clear();
    state->widths.emplace(std::move(key), w);
    return w;
}

int DrawTextWithFont(int x, int y, const char* text, unsigned colour, int font,
                     unsigned edgeColour, int) {
    const Font* f = FindFont(font);
    if (!f) return -1;
    return Draw(x, y, text, colour, f->face, edgeColour);
}

int DrawFormattedTextWithFont(int x, int y, unsigned colour, int font, const char* format, ...) {
    if (!FindFont(font) || !format) return -1;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return DrawTextWithFont(x, y, text.c_str(), colour, font);
}

int DrawTextDefaultFont(int x, int y, const char* text, unsigned colour, unsigned edgeColour) {
    if (!state) return -1;
    return Draw(x, y, text, colour, DefaultFace(), edgeColour);
}

int DrawFormattedTextDefaultFont(int x, int y, unsigned colour, const char* format, ...) {
    if (!state || !format) return -1;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return DrawTextDefaultFont(x, y, text.c_str(), colour);
}

int SetDefaultFontSize(int size) {
    if (!state || size <= 0) return -1;
    state->defaultSize = size;
    return 0;
}

int SetDefaultFontThickness(int thickness) {
    if (!state) return -1;
    state->defaultThickness = thickness;
    return 0;
}
