// Shared brushes for the backgrounds: skies, ridges, buildings, trees,
// snow, stars. All take the canvas and a region origin so a sheet can hold
// several 320 x 240 scenes.
#pragma once

#include "tools/assets/Canvas.h"

struct Region {
    int x, y, w, h;
};

void Sky(Canvas& c, Region r, Rgb top, Rgb horizon);
// A ridge line across the region: heights from fractal noise between
// baseY - amplitude and baseY; filled below down to the region's bottom.
void Ridge(Canvas& c, Region r, int baseY, int amplitude, double roughness, Rgb fill, uint32_t seed,
           Rgb snowCap = kWhite, int snowDepth = 0);
void Stars(Canvas& c, Region r, int count, int maxY, uint32_t seed);
void Snowfall(Canvas& c, Region r, int count, uint32_t seed);
void PineTree(Canvas& c, int x, int baseY, int height, Rgb leaf, bool snowy);
void RoundTree(Canvas& c, int x, int baseY, int size, Rgb leaf);
void PalmTree(Canvas& c, int x, int baseY, int height);
// A house front: walls, a pitched roof, a door and windows.
void House(Canvas& c, int x, int baseY, int w, int h, Rgb wall, Rgb roof, bool litWindows, bool snowRoof);
// A flat-roofed block with a grid of windows (towers, adobe houses).
void Block(Canvas& c, int x, int baseY, int w, int h, Rgb wall, Rgb window, int windowEvery, uint32_t seed,
           double litShare);
void Dome(Canvas& c, int cx, int baseY, int r, Rgb colour);
void Lamp(Canvas& c, int x, int baseY, int h, bool lit);
