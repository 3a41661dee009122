// Images: BMP loading, off-screen images, capture, cut and the three blits.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/system/RegularFile.h"
#include "platform/render/Surface.h"

using namespace framebuffer;

namespace {

// Copies a w x h block of `src` starting at (sx, sy) to (x, y) of the current
// target, clipped, through the current blend mode.
int Blit(int x, int y, const Image& src, int sx, int sy, int w, int h, bool keyed) {
    Target t;
    Blend b = CurrentBlend();
    if (!CurrentTarget(t) || !b.Visible()) return 0;
    // Brings all six values within Coord's range first, so that sums such as x + w and sx + w
    // below fit in an int.
    x = Coord(x), y = Coord(y), sx = Coord(sx), sy = Coord(sy), w = Coord(w), h = Coord(h);
    // Source rectangle within the source image.
    if (sx < 0) { x -= sx; w += sx; sx = 0; }
    // Source rows above the image are skipped and the destination moves down by as many: sy = -3,
    // h = 10, y = 5 becomes y = 8, h = 7, sy = 0.
    if (sy < 0) { y -= sy; h += sy; sy = 0; }
    // A start beyond the right edge makes w zero or negative, which leaves the destination
    // rectangle empty and ends the draw below.
    w = std::min(w, src.w - sx);
    h = std::min(h, src.h - sy);
    // Destination within the clip area.
    Rect d = Rect{x, y, x + w, y + h}.Intersect(t.clip);
    if (d.Empty()) return 0;
    // What the clip area cuts off at the left and top is skipped in the source too, so the picture
    // is cropped there and not shifted.
    sx += d.x1 - x;
    sy += d.y1 - y;
    int n = d.x2 - d.x1;
    // Whole rows can be copied only when nothing is blended and the image is marked free of
    // transparent pixels; keyed then makes no difference.
    if (b.mode == blend::kNone && src.opaque) {
        for (int row_y = d.y1; row_y < d.y2; ++row_y) {
            std::copy_n(src.Row(sy + row_y - d.y1) + sx, n, t.image->Row(row_y) + d.x1);
        }
        return 0;
    }
    blend::CopyFn row = blend::kCopyRow[b.mode][keyed ? 1 : 0];
    for (int row_y = d.y1; row_y < d.y2; ++row_y) {
        row(t.image->Row(row_y) + d.x1, src.Row(sy + row_y - d.y1) + sx, n, b.strength);
    }
    return 0;
}

}  // namespace

int LoadImageFile(const char* path) {
    // Finding BACK serves as the test that the framebuffer exists; without it no image is made.
    if (!path || !FindImage(BACK)) return -1;
    AwaitDataFile(path);
    std::FILE* opened = OpenRegularFile(path);
    if (!opened) return -1;
    // SDL_TRUE hands the open file to the stream, so it is closed by hand only when the stream
    // could not be created.
    SDL_RWops* stream = SDL_RWFromFP(opened, SDL_TRUE);
    if (!stream) {
        std::fclose(opened);
        return -1;
    }
    // The 1 makes SDL close the stream, and the file with it, whether or not loading succeeds.
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) return -1;
    // One 32-bit layout for every bitmap lets the loop below read a pixel as a single number; its
    // top byte carries no meaning and is masked off.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return -1;
    Image image = NewImage(rgb->w, rgb->h);
    uint32_t key = TransparentKey();
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        // The pitch counts bytes and may include padding, so the row address is worked out in
        // bytes before the cast.
        const uint32_t* in = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgb->pixels) + size_t(y) * rgb->pitch);
        uint32_t* out = image.Row(y);
        for (int x = 0; x < rgb->w; ++x) {
            uint32_t p = in[x] & blend::kRgb;
            // A pixel of the key colour keeps its colour and gains the transparent bits. The key
            // is applied here, at load time, so changing it later does not affect this image.
            out[x] = p == key ? (p | blend::kTransparentBits) : p;
            image.opaque = image.opaque && p != key;
        }
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return AddImage(std::move(image));
}

// Views made by CutImage hold their own reference to the pixel store, so they stay valid after the
// image they were cut from is deleted.
int DeleteImage(int image) { return RemoveImage(image) ? 0 : -1; }

int MakeOffscreenImage(int w, int h) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || !FindImage(BACK)) return -1;
    return AddImage(NewImage(w, h));
}

int CaptureDrawTarget(int x1, int y1, int x2, int y2, int image) {
    Target t;
    Image* dst = image == BACK || image == FRONT ? nullptr : FindImage(image);
    if (!dst || !CurrentTarget(t)) return -1;
    Image& src = *t.image;
    x1 = Coord(x1), y1 = Coord(y1), x2 = Coord(x2), y2 = Coord(y2);
    // The rectangle within the target and within the image (placed at 0,0).
    Rect r = Rect{x1, y1, x2, y2}.Intersect(Rect{0, 0, src.w, src.h});
    // Limits the capture to the size of the image. With x1 = -5 and an image 20 wide, target
    // columns 0 to 14 remain and land in image columns 5 to 19.
    r = r.Intersect(Rect{x1, y1, x1 + dst->w, y1 + dst->h});
    if (r.Empty()) return 0;
    int n = r.x2 - r.x1;
    // Rows through a buffer: the image may be a view of the target.
    std::vector<uint32_t> buffer(size_t(n) * (r.y2 - r.y1));
    for (int y = r.y1; y < r.y2; ++y) {
        const uint32_t* in = src.Row(y) + r.x1;
        uint32_t* out = buffer.data() + size_t(y - r.y1) * n;
        // Dropping the top byte leaves no transparent bits in the copy, so an image marked opaque
        // still deserves the mark.
        for (int i = 0; i < n; ++i) out[i] = in[i] & blend::kRgb;
    }
    for (int y = r.y1; y < r.y2; ++y) {
        std::copy_n(buffer.data() + size_t(y - r.y1) * n, n, dst->Row(y - y1) + (r.x1 - x1));
    }
    return 0;
}

int CutImage(int x, int y, int w, int h, int image) {
    const Image* src = image == BACK || image == FRONT ? nullptr : FindImage(image);
    if (!src || w <= 0 || h <= 0) return -1;
    x = Coord(x), y = Coord(y), w = Coord(w), h = Coord(h);
    // A view of the rectangle, clipped to the image.
    Rect r = Rect{x, y, x + w, y + h}.Intersect(Rect{0, 0, src->w, src->h});
    if (r.Empty()) return -1;
    Image view = *src;
    // The view shares the pixels and keeps the stride, so only its start moves: with a stride of
    // 640, a cut at (32, 2) adds 2 * 640 + 32 = 1312. Drawing into the image later shows in the
    // view as well.
    view.offset += size_t(r.y1) * src->stride + r.x1;
    view.w = r.x2 - r.x1;
    view.h = r.y2 - r.y1;
    return AddImage(std::move(view));
}

int DrawImage(int x, int y, int image, int transparent) {
    const Image* src = FindImage(image);
    if (!src || image == BACK || image == FRONT) return -1;
    return Blit(x, y, *src, 0, 0, src->w, src->h, transparent != 0);
}

int DrawImageRegion(int x, int y, int srcX, int srcY, int w, int h, int image, int transparent) {
    const Image* src = FindImage(image);
    if (!src || image == BACK || image == FRONT) return -1;
    return Blit(x, y, *src, srcX, srcY, w, h, transparent != 0);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
    const Image* src = FindImage(image);
    if (!src || image == BACK || image == FRONT) return -1;
    Target t;
    Blend b = CurrentBlend();
    if (!CurrentTarget(t) || !b.Visible() || x1 == x2 || y1 == y2) return 0;
    x1 = Coord(x1), y1 = Coord(y1), x2 = Coord(x2), y2 = Coord(y2);
    // Nearest neighbour, sampled at pixel centres; x2 < x1 or y2 < y1 mirrors.
    int dw = x2 - x1, dh = y2 - y1;
    Rect d = Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}
                 .Intersect(t.clip);
    // Also catches edges that differed but were brought to the same value by Coord: the size is
    // then 0, and source below would divide by it.
    if (d.Empty()) return 0;
    auto source = [](int i, int size, int srcSize) {  // i-th of |size| pixels
        // Takes the source pixel under the centre of destination pixel i. Stretching 2 pixels to 4
        // gives (2i + 1) * 2 / 8, that is 0, 0, 1, 1.
        long long s = ((2LL * i + 1) * srcSize) / (2LL * size);
        return int(std::clamp(s, 0LL, srcSize - 1LL));
    };
    auto sourceOf = [&](int dest, int from, int size, int srcSize) {
        // A negative size counts from the far edge backwards: from = 10 and size = -4 cover pixels
        // 6 to 9, where 9 gives i = 0 and 6 gives i = 3.
        int i = size > 0 ? dest - from : from - 1 - dest;
        return source(i, size > 0 ? size : -size, srcSize);
    };
    // The source column of each destination column is the same in every row, so it is worked out
    // once, already clipped.
    std::vector<int> cols(d.x2 - d.x1);
    for (int x = d.x1; x < d.x2; ++x) cols[x - d.x1] = sourceOf(x, x1, dw, src->w);
    blend::IndexedFn row = blend::kIndexedRow[b.mode][transparent ? 1 : 0];
    for (int y = d.y1; y < d.y2; ++y) {
        row(t.image->Row(y) + d.x1, src->Row(sourceOf(y, y1, dh, src->h)), cols.data(),
            d.x2 - d.x1, b.strength);
    }
    return 0;
}
