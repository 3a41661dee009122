// What a renderer costs the processor to show the game's frame: the window
// backend keeps a graphics card's renderer unless drawing the frame with it
// costs more than SDL's own software renderer would (an OpenGL or Direct3D
// that itself runs on the processor: Mesa's llvmpipe, Wine's Direct3D on it,
// Windows' WARP).
#pragma once

#include <SDL.h>

// A present costlier than this (6 % of a core at 60 frames a second) is one
// no graphics card takes for one picture: its renderer may draw on the
// processor, and SDL's software renderer is timed too.
constexpr long long kCostlyPresentMicroseconds = 1000;

// Whether the software renderer, timed at `software`, draws the frame
// cheaper than the first renderer at `accelerated`: by half at least, as the
// software renderer's cost grows with the window and a graphics card's does
// not (both -1 when they could not be timed).
bool SoftwareIsCheaper(long long accelerated, long long software);

// The processor time, over every thread of the program, of one present of a
// 640 x 480 picture scaled into the renderer's output as the game's frame is
// (updated, copied and shown), in microseconds: the mean of the presents of
// 50 ms (10 to 100 of them) after a few that warm the renderer up, with vsync
// off meanwhile where the renderer can switch it. Windows counts processor
// time in ticks of 15.6 ms: a hundred quick presents read to 0.16 ms. -1 when
// it could not be measured.
long long PresentCostMicroseconds(SDL_Renderer* renderer);
