// A rectangle and a point of the window, in window pixels: where a button
// stands, and where a player presses it.
#pragma once

struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

constexpr ScreenPoint Middle(const ScreenRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
