// Where the frame (the game's 640 x 480, or the size a tool chose) sits in a
// window of any size, and where a mouse position in the window lands in the
// frame. The window's frame is scaled by
// the largest whole factor that fits and centred with black bars; when even
// 1x does not fit it shrinks smoothly, keeping 4:3. The player may have it
// fill the screen instead (FillFrame's rule, the page's).
#pragma once

#include "platform/system/PlayerSettings.h"

struct FrameRect {
    int x = 0, y = 0;  // top-left corner in output pixels
    int w = 0, h = 0;  // 0 when the output has no room at all
    // Drawn with nearest-neighbour pixels (every size of 1x and more);
    // a frame shrunk below 1x is drawn smoothly.
    bool sharp = false;
};

// The frame's place in a window of outW x outH real pixels.
FrameRect FitFrame(int outW, int outH);

// The frame's place on the browser's page, whose room is often a phone's
// screen: the largest whole factor when its area is at least three quarters
// of the area of the size that fills the room (the bars it leaves are
// small), otherwise the filling size itself, nearest-neighbour all the same;
// below 1x as FitFrame.
FrameRect FillFrame(int outW, int outH);

// Whether the whole factor leaves more than a third of a fullscreen output
// unused (1x on 1280 x 800 leaves 70 %, 2x on 1920 x 1080 41 %, 2x on
// 1280 x 1024 6 %): then a fullscreen frame the player has not chosen a
// scale for fills instead.
bool WholeFactorWastesTheScreen(int outW, int outH);

// The frame's place for the player's choice: FillFrame for Fill, FitFrame for
// Whole; Unchosen is FitFrame in a window and, in fullscreen, FillFrame where
// the whole factor wastes the screen.
FrameRect PlaceFrame(FrameScale scale, bool fullscreen, int outW, int outH);

// A sharp frame between whole factors is first scaled up with
// nearest-neighbour pixels to the next whole factor above its size, then down
// to its size smoothly: every pixel of the frame comes out equally wide
// (nearest-neighbour alone would draw some columns of a letter one pixel
// wider than others). That whole factor, or 0 when the frame is drawn in one
// step (a whole factor, or a smooth frame below 1x).
int SharpStepFactor(const FrameRect& rect);

// Maps a mouse position in window coordinates (a window of winW x winH, whose
// output has outW x outH real pixels: they differ on HiDPI displays) to frame
// pixels. Positions over the bars land outside 0..639 x 0..479, never on the
// frame's edge. Returns true when the position is inside the frame.
bool WindowToFrame(int winX, int winY, int winW, int winH, int outW, int outH, int& frameX,
                   int& frameY);
// The same for a frame placed at `rect` in the output (by FillFrame).
bool WindowToFrame(const FrameRect& rect, int winX, int winY, int winW, int winH, int outW,
                   int outH, int& frameX, int& frameY);
