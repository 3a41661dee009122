// Where the window opens and what is remembered of it: never larger than the
// usable area of the display it is on (the screen less the desktop's panels),
// never placed where its title bar or edges cannot be reached.
#pragma once

#include <vector>

#include "platform/system/PlayerSettings.h"

struct ScreenArea {
    int x = 0, y = 0, w = 0, h = 0;
};

struct DisplayArea {
    ScreenArea bounds;  // the whole display
    ScreenArea usable;  // without the desktop's panels
};

// The window manager's frame around the client area; all 0 while unknown.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The one rule of what fits: a window fits a display when the window with
// its frame lies in the display's usable area. The largest whole scale of
// 640 x 480 that fits so; 0 when not even 1x does.
int LargestFittingScale(const ScreenArea& usable, const FrameBorders& borders);

// `wanted` (its place that of the frame's top-left corner, its size that of
// the client area) fitted to the display it lies on most:
//  - a size that fits, frame and all, is kept; a larger one becomes the
//    largest whole scale of 640 x 480 that fits, or the largest 4:3 size that
//    fits when not even 1x does (never below 160 x 120);
//  - a window whose frame fills (FrameScale::Fill) takes the size the frame
//    takes in the room by the page's rule (FillFrame): the largest 4:3 size,
//    or the whole factor when that loses little; cut to an exact 4:3 (a
//    multiple of 4 by 3), where the frame fills the window to the pixel;
//  - a place is moved just far enough for the whole frame to lie in the usable
//    area, or to its top-left corner when the frame is larger; a place on no display at all is forgotten (the window opens
//    centred on the first display).
// Fullscreen and maximised are kept. With no display known nothing changes.
WindowPlacement FitWindow(const WindowPlacement& wanted, const std::vector<DisplayArea>& displays,
                          const FrameBorders& borders);
