/*
 * Ties the window to the desktop through SDL: icon, display areas, opening place and start-up
 * message boxes. The opening place comes from FitWindow, given the areas that ReadDisplayArea
 * reads one display at a time and a frame of zero borders.
 */
#include "platform/sdl/SdlDesktop.h"

#include <vector>

#include "platform/render/GameIcon.h"
#include "platform/system/MessageBox.h"

namespace {

constexpr int kIconSize = 64;

}  // namespace

void SetGameIcon(SDL_Window* window) {
    std::vector<uint32_t> pixels = DrawGameIcon(kIconSize);
    // The surface borrows the vector's memory, so `pixels` must outlive it; a row is 64 * 4 = 256
    // bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

bool ReadDisplayArea(int display, DisplayArea& area) {
    SDL_Rect bounds, usable;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = bounds;
    area = {{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}};
    return true;
}

std::vector<DisplayArea> DisplayAreas() {
    std::vector<DisplayArea> displays;
    DisplayArea area;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        // A display that cannot be read is left out, so a position in the list can differ from
        // SDL's display index.
        if (ReadDisplayArea(i, area)) displays.push_back(area);
    }
    return displays;
}

WindowPlacement OpeningPlacement(const WindowPlacement& wanted) {
    return FitWindow(wanted, DisplayAreas(), FrameBorders{});
}

// Both fail quietly without a display.
void ShowStartupError(const char* textUtf8) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Karsolde", textUtf8, nullptr);
}

void ShowStartupNote(const char* textUtf8) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Karsolde", textUtf8, nullptr);
}
