// The software framebuffer: BACK, FRONT, the image table, the draw target,
// the clip area and the blend setting.
#include "platform/render/Framebuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Platform.h"
#include "platform/render/Surface.h"

namespace framebuffer {
namespace {

struct State {
    Image back, front;
    // Handle h is images[h - 1]; handles are never reused until Reset.
    std::vector<std::unique_ptr<Image>> images;
    // Kept as a handle, not a pointer, so a target that has been removed is found missing instead
    // of being written to.
    int target = FRONT;
    Rect clip{0, 0, kScreenWidth, kScreenHeight};  // clip area as set
    Blend blend;
    uint32_t transparentKey = 0x000000;
    // FRONT's previous pixels, reused once the backend lets go of them.
    std::shared_ptr<std::vector<uint32_t>> spare;
    // SaveDrawSettings' stack.
    struct Settings {
        int target;
        Rect clip;
        Blend blend;
        uint32_t transparentKey;
    };
    std::vector<Settings> saved;
};

State* state = nullptr;
// Outside State because the size must outlive Release, which Reset calls before it reads these.
int frameWidth = kScreenWidth, frameHeight = kScreenHeight;

Rect Bounds(const Image& image) { return Rect{0, 0, image.w, image.h}; }

// A FRONT-sized store nobody else holds: the spare one when it is free.
std::shared_ptr<std::vector<uint32_t>> FreeStore() {
    // A count of 1 means only `spare` holds the store. Moving it out empties `spare`, so it cannot
    // be handed out twice. Its old pixels remain, and both callers overwrite them all.
    if (state->spare && state->spare.use_count() == 1) return std::move(state->spare);
    return std::make_shared<std::vector<uint32_t>>(state->front.store->size(), 0u);
}

// Before FRONT is written while the backend keeps its pixels (SharedFront),
// FRONT moves to a copy of its own.
void Unshare(Image* image) {
    if (image != &state->front || state->front.store.use_count() == 1) return;
    std::shared_ptr<std::vector<uint32_t>> store = FreeStore();
    *store = *state->front.store;
    // The pixels are copied before the exchange. The store the backend holds becomes the spare,
    // free for reuse once the backend drops it.
    state->spare = std::exchange(state->front.store, std::move(store));
}

}  // namespace

// Without an overlap the corners come out crossed: 0..10 with 20..30 gives x1 = 20, x2 = 10. Users
// of the result have to test for that, as CurrentTarget does.
Rect Rect::Intersect(const Rect& o) const {
    return Rect{std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
}

Image NewImage(int w, int h) {
    Image image;
    image.w = w;
    image.h = h;
    image.stride = w;
    image.store = std::make_shared<std::vector<uint32_t>>(size_t(w) * h, 0u);
    return image;
}

Image* FindImage(int handle) {
    if (!state) return nullptr;
    if (handle == BACK) return &state->back;
    if (handle == FRONT) return &state->front;
    if (handle < 1 || handle > int(state->images.size())) return nullptr;
    return state->images[handle - 1].get();
}

int AddImage(Image image) {
    if (!state) return -1;
    // Each image has its own allocation, so pointers from FindImage stay valid when the table
    // grows.
    state->images.push_back(std::make_unique<Image>(std::move(image)));
    return int(state->images.size());
}

bool RemoveImage(int handle) {
    if (!state || handle < 1 || handle > int(state->images.size())) return false;
    bool existed = state->images[handle - 1] != nullptr;
    // The slot stays in the table as a null entry; erasing it would shift the handles of all later
    // images.
    state->images[handle - 1].reset();
    return existed;
}

bool CurrentTarget(Target& target) {
    Image* image = state ? FindImage(state->target) : nullptr;
    if (!image) return false;
    // Must come before the target is handed out: the caller writes through it, and a frame kept by
    // the backend would change under it.
    Unshare(image);
    target.image = image;
    target.clip = state->clip.Intersect(Bounds(*image));
    return !target.clip.Empty();
}

Blend CurrentBlend() { return state ? state->blend : Blend{}; }

uint32_t TransparentKey() { return state ? state->transparentKey : 0; }

void SetFrameSize(int width, int height) {
    frameWidth = width;
    frameHeight = height;
}

int FrameWidth() { return frameWidth; }
int FrameHeight() { return frameHeight; }

void Reset() {
    Release();
    state = new State;
    // State's default clip has the fixed screen size, which is wrong after SetFrameSize chose
    // another.
    state->clip = Rect{0, 0, frameWidth, frameHeight};
    state->back = NewImage(frameWidth, frameHeight);
    state->front = NewImage(frameWidth, frameHeight);
    text::Reset();
}

void Release() {
    if (!state) return;
    text::Release();
    delete state;
    state = nullptr;
}

const uint32_t* SurfacePixels(int surface) {
    if (!state || (surface != BACK && surface != FRONT)) return nullptr;
    // For FRONT the pointer must be fetched again after drawing or CopyBackToFront, since either
    // may move FRONT to another store.
    return FindImage(surface)->Row(0);
}

uint32_t ReadPixel(int surface, int x, int y) {
    const Image* image = FindImage(surface);
    if (!image || x < 0 || y < 0 || x >= image->w || y >= image->h) return 0;
    uint32_t p = image->Row(y)[x];
    return (p & blend::kTransparentBits) ? blend::kTransparentBits : p;
}

bool ImageSize(int image, int& w, int& h) {
    const Image* found = FindImage(image);
    if (!found || image == BACK || image == FRONT) return false;
    w = found->w;
    h = found->h;
    return true;
}

void CopyBackToFront() {
    if (!state) return;
    if (state->front.store.use_count() > 1) {  // the backend keeps the last frame
        // Unlike Unshare this copies no old pixels, as the whole store is overwritten next.
        // FreeStore takes the spare out before FRONT's old store takes its place, so two stores
        // simply alternate while the backend keeps just the latest frame.
        state->spare = std::exchange(state->front.store, FreeStore());
    }
    *state->front.store = *state->back.store;
}

std::shared_ptr<const std::vector<uint32_t>> SharedFront() {
    if (!state) return nullptr;
    return state->front.store;
}

}  // namespace framebuffer

using namespace framebuffer;

int SetDrawTarget(int surface) {
    if (!state) return -1;
    // Stored even when the handle is unknown, so later draws fail instead of landing on the
    // previous target. The clip area is reset as well, so SetClipArea has to come after this call.
    state->target = surface;
    Image* image = FindImage(surface);
    state->clip = image ? Rect{0, 0, image->w, image->h} : Rect{};
    return image ? 0 : -1;
}

int SaveDrawSettings() {
    if (!state) return -1;
    state->saved.push_back({state->target, state->clip, state->blend, state->transparentKey});
    return 0;
}

int RestoreDrawSettings() {
    if (!state || state->saved.empty()) return -1;
    const State::Settings& last = state->saved.back();
    // Assigned directly, because SetDrawTarget would replace the saved clip area with the whole
    // image. `last` refers into the stack, so the pop comes after the final read.
    state->target = last.target;
    state->clip = last.clip;
    state->blend = last.blend;
    state->transparentKey = last.transparentKey;
    state->saved.pop_back();
    return 0;
}

int ClearDrawTarget() {
    Image* image = state ? FindImage(state->target) : nullptr;
    if (!image) return -1;
    Unshare(image);
    // Clears the whole image, whatever the clip area and blend mode are.
    for (int y = 0; y < image->h; ++y) std::fill_n(image->Row(y), image->w, 0u);
    return 0;
}

int SetClipArea(int x1, int y1, int x2, int y2) {
    if (!state) return -1;
    // The corners may come in any order: (100, 50, 20, 80) becomes (20, 50, 100, 80). Limiting to
    // the image is left to CurrentTarget, as the target can change size or vanish.
    state->clip = Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return 0;
}

int SetBlendMode(int mode, int param) {
    if (!state) return -1;
    int index = blend::kNone;
    if (mode == BLEND_ALPHA) index = blend::kAlpha;
    if (mode == BLEND_ADD) index = blend::kAdd;
    if (mode == BLEND_MULTIPLY) index = blend::kMul;
    uint32_t p = uint32_t(std::clamp(param, 0, 255));
    // 127 stays 127, 128 becomes 129 and 255 becomes 256, so full opacity divides out exactly in
    // the shift by 8.
    uint32_t strength = p + (p >> 7);  // 0..255 -> 0..256
    // At 256 Lerp returns the source itself, so plain copying gives the same pixels without
    // reading the destination's colour.
    if (index == blend::kAlpha && strength == 256) index = blend::kNone;
    state->blend = Blend{index, strength};
    return 0;
}

int SetTransparentColor(int r, int g, int b) {
    if (!state) return -1;
    // Components wrap instead of being clamped: 256 counts as 0 and -1 as 255.
    state->transparentKey = (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
    return 0;
}
