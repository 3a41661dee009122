/*
 * Computes the frame's rectangle in whole output pixels and maps window positions back through it.
 * PlaceFrame chooses between FitFrame, which takes a whole factor whenever one fits, and
 * FillFrame, which takes it only when it is large enough; both fall back on Filling. WindowToFrame
 * needs the same rectangle the frame was drawn with, or the pointer and the picture disagree.
 */
#include "platform/render/FrameScaling.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"

namespace {

// The frame at w x h (4:3 already), centred in the output.
FrameRect Centred(int outW, int outH, int w, int h, bool sharp) {
    // A very narrow output can round a side to 0: with a 640 x 480 frame, 1 x 600 gives a height
    // of 1 * 480 / 640 = 0.
    if (w <= 0 || h <= 0) return FrameRect{};
    FrameRect rect;
    rect.w = w;
    rect.h = h;
    rect.sharp = sharp;
    rect.x = (outW - w) / 2;
    rect.y = (outH - h) / 2;
    return rect;
}

// The largest 4:3 frame that fills the output's width or its height.
FrameRect Filling(int outW, int outH) {
    if (outW * FrameHeight() <= outH * FrameWidth())  // the width decides
        return Centred(outW, outH, outW, outW * FrameHeight() / FrameWidth(), outW >= FrameWidth());
    // For 640 x 480 on 1280 x 800 the height decides, and w is 800 * 640 / 480 = 1066, rounded
    // down.
    const int w = outH * FrameWidth() / FrameHeight();
    return Centred(outW, outH, w, outH, w >= FrameWidth());
}

// 0 when the output is smaller than the frame in either direction.
int WholeFactor(int outW, int outH) { return std::min(outW / FrameWidth(), outH / FrameHeight()); }

}  // namespace

FrameRect FitFrame(int outW, int outH) {
    if (outW <= 0 || outH <= 0) return FrameRect{};
    const int factor = WholeFactor(outW, outH);
    if (factor >= 1) return Centred(outW, outH, FrameWidth() * factor, FrameHeight() * factor, true);
    return Filling(outW, outH);
}

FrameRect FillFrame(int outW, int outH) {
    if (outW <= 0 || outH <= 0) return FrameRect{};
    const FrameRect filling = Filling(outW, outH);
    const int factor = WholeFactor(outW, outH);
    // Areas compared: the whole factor's is at least three quarters of the filling one.
    const long long whole = static_cast<long long>(FrameWidth()) * factor;
    // Both frames have the same shape, so squared widths stand for areas. On 1280 x 800, 4 * 640 *
    // 640 = 1638400 is below 3 * 1066 * 1066 = 3409068, so the filling size wins.
    if (factor >= 1 && 4 * whole * whole >= 3LL * filling.w * filling.w)
        return Centred(outW, outH, FrameWidth() * factor, FrameHeight() * factor, true);
    return filling;
}

bool WholeFactorWastesTheScreen(int outW, int outH) {
    if (outW <= 0 || outH <= 0) return false;
    const FrameRect whole = FitFrame(outW, outH);
    // Used less than two thirds of the screen.
    return 3LL * whole.w * whole.h < 2LL * outW * outH;
}

FrameRect PlaceFrame(FrameScale scale, bool fullscreen, int outW, int outH) {
    const bool fill = scale == FrameScale::Fill ||
                      (scale == FrameScale::Unchosen && fullscreen &&
                       WholeFactorWastesTheScreen(outW, outH));
    return fill ? FillFrame(outW, outH) : FitFrame(outW, outH);
}

int SharpStepFactor(const FrameRect& rect) {
    if (!rect.sharp || rect.w <= 0) return 0;
    if (rect.w % FrameWidth() == 0 && rect.h % FrameHeight() == 0) return 0;
    // Rounds up: a width of 1066 gives (1066 + 639) / 640 = 2.
    return (rect.w + FrameWidth() - 1) / FrameWidth();
}

bool WindowToFrame(int winX, int winY, int winW, int winH, int outW, int outH, int& frameX,
                   int& frameY) {
    return WindowToFrame(FitFrame(outW, outH), winX, winY, winW, winH, outW, outH, frameX, frameY);
}

bool WindowToFrame(const FrameRect& rect, int winX, int winY, int winW, int winH, int outW,
                   int outH, int& frameX, int& frameY) {
    if (winW <= 0 || winH <= 0 || rect.w == 0) {
        frameX = -1;
        frameY = -1;
        return false;
    }
    // The centre of the window pixel, in output pixels, then in frame pixels.
    double outX = (winX + 0.5) * outW / winW;
    double outY = (winY + 0.5) * outH / winH;
    // The cast alone would turn -0.5, just left of the frame, into column 0; floor makes it -1.
    frameX = static_cast<int>(std::floor((outX - rect.x) * FrameWidth() / rect.w));
    frameY = static_cast<int>(std::floor((outY - rect.y) * FrameHeight() / rect.h));
    return frameX >= 0 && frameX < FrameWidth() && frameY >= 0 && frameY < FrameHeight();
}
