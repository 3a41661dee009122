// Fonts and text: "ＭＳ 明朝" as 1-bit glyphs (see Fonts.h for the faces).
//
// Size N draws full-width glyphs N pixels wide and half-width ones N / 2
// (rounded as the face does). Thickness 0..7 draws the regular weight, 8 and
// more the bold one. Every text pixel is fully the text colour; type 1
// (outlined) adds a 1-pixel edge, in the edge colour (black by default),
// around the glyphs' pixels, the eight neighbours of each. (x, y) is the top
// left of the text's line box.
//
// Strings are UTF-8; each character's CP932 code (Encoding.h) picks its glyph
// in the bitmap faces and gives its width in columns, the unit of the lengths
// TextWidthWithFont takes. Glyphs are rendered once per face; strings are
// laid out from them into masks kept (key: face, type + bytes) in a
// least-recently-used cache of bounded size, and coloured and blended while
// they are drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/Encoding.h"
#include "platform/text/Fonts.h"
#include "platform/Platform.h"
#include "platform/render/Surface.h"

using namespace framebuffer;

namespace {

constexpr int kBoldThickness = 8;
constexpr size_t kCacheBytes = 16u << 20;  // rendered masks kept at most
constexpr size_t kWidthCacheEntries = 8192;

struct Font {
    int size = 0, thickness = 0, type = 0;
    int face = -1;  // index into faces
};

// A rendered string: masks (0 or 255) of the glyphs and of their edge, w x h,
// to be placed at (x + dx, y + dy).
struct Rendered {
    int w = 0, h = 0, dx = 0, dy = 0;
    std::vector<uint8_t> fill, edge;
    size_t Bytes() const { return fill.size() + edge.size() + 64; }
};

struct TextState {
    bool ttf = false;
    std::string outlineOnly;  // the font file tests asked for, "" for the usual ones
    std::vector<std::unique_ptr<fonts::Face>> faces;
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

int FaceFor(int size, int thickness) {
    const bool bold = thickness >= kBoldThickness;
    for (size_t i = 0; i < state->faces.size(); ++i) {
        const fonts::Face& f = *state->faces[i];
        if (f.Size() == size && f.Bold() == bold) return int(i);
    }
    state->faces.push_back(std::make_unique<fonts::Face>(state->ttf ? size : 0, bold, state->outlineOnly));
    return int(state->faces.size()) - 1;
}

Font* FindFont(int handle) {
    if (!state || handle < 1 || handle > int(state->fonts.size())) return nullptr;
    return state->fonts[handle - 1].get();
}

std::string CacheKey(int face, int type, const char* text, size_t length) {
    std::string key(reinterpret_cast<const char*>(&face), sizeof face);
    key += char(type);
    key.append(text, length);
    return key;
}

// The bytes of text's leading whole characters that fill at most `limit`
// columns (all of them when limit < 0), never past its terminating zero.
size_t TextLength(const char* text, int limit) {
    if (limit < 0) return std::strlen(text);
    size_t at = 0;
    long columns = 0;
    for (;;) {
        // A character has four bytes at most.
        const std::string_view rest(text + at, strnlen(text + at, 4));
        if (rest.empty()) break;
        const TextCharacter c = CharacterAt(rest, 0);
        if (columns + c.columns > limit) break;
        columns += c.columns;
        at += c.bytes;
    }
    return at;
}

// A glyph of a string and where its pen stood.
struct PlacedGlyph {
    const fonts::Glyph* glyph;
    int pen;
};

// The glyphs of a string (length bytes, whole characters) with their pens;
// `width` becomes where the pen ends.
std::vector<PlacedGlyph> LayOut(fonts::Face& face, const char* text, size_t length, int& width) {
    std::vector<PlacedGlyph> glyphs;
    width = 0;
    if (!face.HasFont()) return glyphs;
    const std::string_view view(text, length);
    for (size_t at = 0; at < length;) {
        const TextCharacter c = CharacterAt(view, at);
        at += c.bytes;
        const fonts::Code code = c.cp932 != 0 ? c.cp932 : fonts::kNoCp932 + c.unicode;
        const fonts::Glyph& glyph = face.GlyphOf(code, c.unicode);
        glyphs.push_back({&glyph, width});
        width += glyph.advance;
    }
    return glyphs;
}

// The eight neighbours of every set pixel of `fill` that are not set
// themselves; `fill` has a blank border of at least one pixel.
std::vector<uint8_t> Edge(const std::vector<uint8_t>& fill, int w, int h) {
    std::vector<uint8_t> edge(fill.size(), 0);
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            if (!fill[size_t(y) * w + x]) continue;
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) edge[size_t(ny) * w + nx] = 255;
            }
        }
    }
    for (size_t i = 0; i < edge.size(); ++i) {
        if (fill[i]) edge[i] = 0;
    }
    return edge;
}

Rendered Render(fonts::Face& face, int type, const char* text, size_t length) {
    Rendered r;
    int width = 0;
    const std::vector<PlacedGlyph> glyphs = LayOut(face, text, length, width);
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
    for (const PlacedGlyph& p : glyphs) {
        const fonts::Glyph& g = *p.glyph;
        if (g.bits.empty()) continue;
        x1 = std::min(x1, p.pen + g.left);
        y1 = std::min(y1, g.top);
        x2 = std::max(x2, p.pen + g.left + g.w);
        y2 = std::max(y2, g.top + g.h);
    }
    if (x1 >= x2 || y1 >= y2) return r;
    const int border = type == FONT_OUTLINED ? 1 : 0;
    x1 -= border;
    y1 -= border;
    r.w = x2 + border - x1;
    r.h = y2 + border - y1;
    r.dx = x1;
    r.dy = y1;
    r.fill.assign(size_t(r.w) * r.h, 0);
    for (const PlacedGlyph& p : glyphs) {
        const fonts::Glyph& g = *p.glyph;
        for (int gy = 0; gy < g.h; ++gy) {
            uint8_t* row = r.fill.data() + size_t(g.top + gy - y1) * r.w + (p.pen + g.left - x1);
            const uint8_t* bits = g.bits.data() + size_t(gy) * g.w;
            for (int gx = 0; gx < g.w; ++gx) row[gx] |= bits[gx];
        }
    }
    if (border) r.edge = Edge(r.fill, r.w, r.h);
    return r;
}

const Rendered& Lookup(int faceIndex, int type, const char* text, size_t length) {
    std::string key = CacheKey(faceIndex, type, text, length);
    auto found = state->index.find(key);
    if (found != state->index.end()) {
        state->cache.splice(state->cache.begin(), state->cache, found->second);
        return found->second->second;
    }
    Rendered r = Render(*state->faces[faceIndex], type, text, length);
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

int Draw(int x, int y, const char* text, unsigned colour, int faceIndex, int type,
         unsigned edgeColour) {
    if (!text || faceIndex < 0) return -1;
    Target t;
    Blend b = CurrentBlend();
    if (!CurrentTarget(t) || !b.Visible()) return 0;
    size_t length = TextLength(text, -1);
    if (length == 0) return 0;
    const Rendered& r = Lookup(faceIndex, type, text, length);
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
    state->outlineOnly = fontFileForTesting;
    if (state->outlineOnly.empty()) fonts::ReadFontFiles();
}

void Release() {
    if (!state) return;
    state->faces.clear();
    if (state->ttf) TTF_Quit();
    delete state;
    state = nullptr;
}

void UseFontFileForTesting(const char* path) { fontFileForTesting = path ? path : ""; }

}  // namespace text

int CreateFontToHandle(const char*, int size, int thickness, int type) {
    if (!state || size <= 0) return -1;
    auto font = std::make_unique<Font>();
    font->size = size;
    font->thickness = thickness;
    font->type = type == FONT_OUTLINED ? FONT_OUTLINED : FONT_PLAIN;
    font->face = FaceFor(size, thickness);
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

int TextColumns(const char* text) {
    if (!text) return 0;
    const std::string_view view(text);
    int columns = 0;
    for (size_t at = 0; at < view.size();) {
        const TextCharacter c = CharacterAt(view, at);
        columns += c.columns;
        at += c.bytes;
    }
    return columns;
}

int TextWidthWithFont(const char* text, int columns, int font, int) {
    const Font* f = FindFont(font);
    if (!f || !text) return -1;
    size_t length = TextLength(text, columns);
    if (length == 0) return 0;
    std::string key = CacheKey(f->face, FONT_PLAIN, text, length);
    auto found = state->widths.find(key);
    if (found != state->widths.end()) return found->second;
    int w = 0;
    LayOut(*state->faces[f->face], text, length, w);
    if (state->widths.size() >= kWidthCacheEntries) state->widths.clear();
    state->widths.emplace(std::move(key), w);
    return w;
}

int DrawTextWithFont(int x, int y, const char* text, unsigned colour, int font,
                     unsigned edgeColour, int) {
    const Font* f = FindFont(font);
    if (!f) return -1;
    return Draw(x, y, text, colour, f->face, f->type, edgeColour);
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
    return Draw(x, y, text, colour, FaceFor(state->defaultSize, state->defaultThickness), FONT_PLAIN,
                edgeColour);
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
