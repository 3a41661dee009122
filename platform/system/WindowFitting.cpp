/*
 * Fits a wanted window to one display in a fixed order: choose the display, settle the size, then
 * move the place. The place has to come last because it depends on the final size. Sizes are those
 * of the client area, while places and overlaps count the frame's borders too.
 */
#include "platform/system/WindowFitting.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/render/FrameScaling.h"

namespace {

constexpr int kSmallestWidth = kScreenWidth / 4, kSmallestHeight = kScreenHeight / 4;

long long Overlap(const ScreenArea& a, const ScreenArea& b) {
    const long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Both sides are tested because two negative ones would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

// The client area's room on a display: its usable area less the frame.
void RoomFor(const ScreenArea& usable, const FrameBorders& borders, int& roomW, int& roomH) {
    roomW = usable.w - borders.left - borders.right;
    roomH = usable.h - borders.top - borders.bottom;
}

// A client area of roomW x roomH at most.
void FitSize(int roomW, int roomH, int& width, int& height) {
    if (width <= roomW && height <= roomH) return;
    // Whole factors come first: with a 640 x 480 frame, a room of 1900 x 1000 gives factor 2, so
    // 1280 x 960.
    const int factor = std::min(roomW / FrameWidth(), roomH / FrameHeight());
    if (factor >= 1) {
        width = FrameWidth() * factor;
        height = FrameHeight() * factor;
        return;
    }
    // Not even 1x fits: a room of 600 x 470 gives min(600, 626) = 600 wide and 450 high.
    width = std::min(roomW, roomH * FrameWidth() / FrameHeight());
    height = width * FrameHeight() / FrameWidth();
    // The floor wins over the room, which may be tiny or even negative once the borders are taken
    // off.
    if (width < kSmallestWidth || height < kSmallestHeight) {
        width = kSmallestWidth;
        height = kSmallestHeight;
    }
}

// The start of a span of `size` inside [start, start + room), nearest `at`.
int FitStart(int at, int size, int start, int room) {
    // Also keeps the clamp's upper bound from falling below its lower one. A span of 700 wanted at
    // 1800 in a room of 1920 from 0 moves to 1220.
    if (size >= room) return start;
    return std::clamp(at, start, start + room - size);
}

}  // namespace

int LargestFittingScale(const ScreenArea& usable, const FrameBorders& borders) {
    int roomW = 0, roomH = 0;
    RoomFor(usable, borders, roomW, roomH);
    return std::max(0, std::min(roomW / FrameWidth(), roomH / FrameHeight()));
}

WindowPlacement FitWindow(const WindowPlacement& wanted, const std::vector<DisplayArea>& displays,
                          const FrameBorders& borders) {
    if (displays.empty()) return wanted;
    WindowPlacement fitted = wanted;
    const int frameW = borders.left + borders.right, frameH = borders.top + borders.bottom;

    size_t display = 0;
    if (wanted.placed) {
        const ScreenArea frame{wanted.x, wanted.y, wanted.width + frameW, wanted.height + frameH};
        long long most = 0;
        for (size_t i = 0; i < displays.size(); ++i) {
            const long long overlap = Overlap(frame, displays[i].bounds);
            // On a tie the earlier display stays chosen.
            if (overlap > most) most = overlap, display = i;
        }
        if (most == 0) fitted.placed = false;
    }

    const ScreenArea& usable = displays[display].usable;
    int roomW = 0, roomH = 0;
    RoomFor(usable, borders, roomW, roomH);
    if (fitted.scale == FrameScale::Fill) {
        // Exactly 4:3, so that the frame fills the window to its last pixel.
        const FrameRect filling = FillFrame(roomW, roomH);
        // Rounds down to a multiple of 4 by 3: 1001 x 751 gives a quarter of 250, so 1000 x 750.
        const int quarter = std::min(filling.w / 4, filling.h / 3);
        if (4 * quarter >= kSmallestWidth && 3 * quarter >= kSmallestHeight) {
            fitted.width = 4 * quarter;
            fitted.height = 3 * quarter;
        }
    }
    FitSize(roomW, roomH, fitted.width, fitted.height);
    if (fitted.placed) {
        fitted.x = FitStart(fitted.x, fitted.width + frameW, usable.x, usable.w);
        fitted.y = FitStart(fitted.y, fitted.height + frameH, usable.y, usable.h);
    }
    return fitted;
}
