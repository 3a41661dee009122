/*
 * Places the game's fixed-size frame centred in an output area and maps window positions back into
 * it. WindowToFrame asks FitFrame for the rectangle, so pointer positions follow the same scaling
 * and borders.
 */
#include "platform/FrameScaling.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"

FrameRect FitFrame(int outW, int outH) {
    FrameRect rect;
    if (outW <= 0 || outH <= 0) return rect;
    // Integer division rounds each ratio down and the smaller one wins, so the frame fits both
    // ways; 0 means it must shrink.
    int factor = std::min(outW / kScreenWidth, outH / kScreenHeight);
    if (factor >= 1) {
        rect.w = kScreenWidth * factor;
        rect.h = kScreenHeight * factor;
        rect.wholeFactor = true;
    } else if (outW * kScreenHeight <= outH * kScreenWidth) {
        rect.w = outW;  // the width decides
        rect.h = outW * kScreenHeight / kScreenWidth;
    } else {
        rect.h = outH;
        rect.w = outH * kScreenWidth / kScreenHeight;
    }
    if (rect.w <= 0 || rect.h <= 0) return FrameRect{};
    rect.x = (outW - rect.w) / 2;
    rect.y = (outH - rect.h) / 2;
    return rect;
}

bool WindowToFrame(int winX, int winY, int winW, int winH, int outW, int outH, int& frameX,
                   int& frameY) {
    FrameRect rect = FitFrame(outW, outH);
    if (winW <= 0 || winH <= 0 || rect.w == 0) {
        frameX = -1;
        frameY = -1;
        return false;
    }
    // The centre of the window pixel, in output pixels, then in frame pixels.
    double outX = (winX + 0.5) * outW / winW;
    double outY = (winY + 0.5) * outH / winH;
    // Floor, not a bare cast: -0.3 would truncate to 0 and count a point left of the frame as
    // inside.
    frameX = static_cast<int>(std::floor((outX - rect.x) * kScreenWidth / rect.w));
    frameY = static_cast<int>(std::floor((outY - rect.y) * kScreenHeight / rect.h));
    return frameX >= 0 && frameX < kScreenWidth && frameY >= 0 && frameY < kScreenHeight;
}
