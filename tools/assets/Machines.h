// The 15 machine models as small vector drawings, seen from above with the
// front (the guns) pointing down, in a 32 x 32 design square. The icons
// draw them at 1:1 for each facing; the portraits draw the same parts larger
// and raised into a three-quarter view, so icon and portrait always match.
#pragma once

#include <vector>

#include "tools/assets/Canvas.h"

enum class Part { Body, BodyDark, Accent, Metal, Track, Glass, Glow };
// The player's machines wear light steel and colours by grade; the enemies
// the same shapes in a dark hull with red trim and a red outline.
enum class Livery { Player, Enemy };
enum class Shape { Rect, Ellipse, Polygon, Bar };

struct Piece {
    Shape shape;
    Part part;
    int height;               // stacking level: 0 ground .. 4 top
    std::vector<double> v;    // Rect x y w h; Ellipse cx cy rx ry; Polygon x0 y0 x1 y1 ...; Bar x0 y0 x1 y1 width
};

// Pieces of `model` (0..14) at `grade` (0..3), drawn in order.
std::vector<Piece> MachinePieces(int model, int grade);
// Colour of a part at a grade.
Rgb PartColour(Part part, int grade, Livery livery);

// Draws a machine into `out`. The design square maps to the rectangle at
// (x, y) of size `scale` * 32; `facing` 0 down, 1 left, 2 right, 3 up turns
// it; `lift` > 0 raises the parts (pixels per stacking level) for the
// three-quarter view. Pixels not covered keep their colour.
void DrawMachine(Canvas& out, int x, int y, double scale, int model, int grade, int facing, double lift,
                 Livery livery);
