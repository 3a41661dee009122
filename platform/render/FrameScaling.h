// Where the frame (the game's 640 x 480, or the size a tool chose) sits in a
// window of any size, and where a mouse position in the window lands in the
// frame. The window's frame is scaled by
// the largest whole factor that fits and centred with black bars; when even
// 1x does not fit it shrinks smoothly, keeping 4:3.
#pragma once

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

// Maps a mouse position in window coordinates (a window of winW x winH, whose
// output has outW x outH real pixels: they differ on HiDPI displays) to frame
// pixels. Positions over the bars land outside 0..639 x 0..479, never on the
// frame's edge. Returns true when the position is inside the frame.
bool WindowToFrame(int winX, int winY, int winW, int winH, int outW, int outH, int& frameX,
                   int& frameY);
// The same for a frame placed at `rect` in the output (by FillFrame).
bool WindowToFrame(const FrameRect& rect, int winX, int winY, int winW, int winH, int outW,
                   int outH, int& frameX, int& frameY);
