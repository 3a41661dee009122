/*
 * Prepares what the desktop sees of the window and reports a failed start. The icon is drawn into
 * memory and handed to SDL, and a remembered placement is tested against the current displays
 * before it is used.
 */
#include "platform/SdlDesktop.h"

#include <vector>

#include "platform/GameIcon.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kIconSize = 64;

// Enough of the window to grab it by its title bar.
constexpr int kVisibleWidth = 64, kVisibleHeight = 32;

bool OnSomeDisplay(const SDL_Rect& window) {
    const SDL_Rect grip{window.x, window.y, window.w, kVisibleHeight};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, overlap;
        // A window at x = 1900 on a display spanning 0..1919 overlaps it by 20 pixels, fewer than
        // 64, so it is refused; 16 of the strip's 32 rows must show too.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&grip, &bounds, &overlap) &&
            overlap.w >= kVisibleWidth && overlap.h >= kVisibleHeight / 2)
            return true;
    }
    return false;
}

}  // namespace

void SetGameIcon(SDL_Window* window) {
    std::vector<uint32_t> pixels = DrawGameIcon(kIconSize);
    // The surface borrows the vector's memory, so `pixels` must outlive it.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

SDL_Rect OpeningWindowRect(const WindowPlacement& wanted) {
    SDL_Rect rect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                  wanted.width, wanted.height};
    const SDL_Rect placed{wanted.x, wanted.y, wanted.width, wanted.height};
    if (wanted.placed && OnSomeDisplay(placed)) rect = placed;
    return rect;
}

void ShowStartupError(const char* textUtf8) {
    // Fails quietly without a display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Karsolde", textUtf8, nullptr);
}
