// town.bmp: the six looks of the player's facilities on the battle field,
// 32 x 32 each, look n at (32 * (n % 3), 32 * (n / 3)); white is transparent.
//   0 village house, 1 city tower, 2 military bunker,
//   3 storehouse, 4 oasis camp, 5 radar post.
#include "tools/assets/Sheets.h"

namespace {

const Rgb kOutline = Hex(0x1C1C1C);

// The outline lies inside the w x h area, so a 5 x 5 box has a 3 x 3 inside. The light top row and
// dark bottom row both show only from a height of 4; at 3 they are the same row and the dark one
// wins.
void Box(Canvas& c, int x, int y, int w, int h, Rgb fill) {
    c.FillRect(x, y, w, h, kOutline);
    c.FillRect(x + 1, y + 1, w - 2, h - 2, fill);
    c.FillRect(x + 1, y + 1, w - 2, 1, Shade(fill, 1.25));
    c.FillRect(x + 1, y + h - 2, w - 2, 1, Shade(fill, 0.75));
}

void House(Canvas& c, int x, int y) {
    Box(c, x + 5, y + 14, 22, 16, Hex(0xE8D8B0));
    // The roof is layered: a larger dark triangle that leaves a rim, the red one, then a darker
    // right half for shade.
    c.FillPolygon({{x + 2.0, y + 15.0}, {x + 16.0, y + 3.0}, {x + 30.0, y + 15.0}}, kOutline);
    c.FillPolygon({{x + 4.0, y + 14.0}, {x + 16.0, y + 4.5}, {x + 28.0, y + 14.0}}, Hex(0xC0483A));
    c.FillPolygon({{x + 16.0, y + 4.5}, {x + 28.0, y + 14.0}, {x + 16.0, y + 14.0}}, Hex(0x983428));
    Box(c, x + 13, y + 20, 6, 10, Hex(0x7A5030));
    Box(c, x + 7, y + 17, 5, 5, Hex(0x80C8E8));
    Box(c, x + 20, y + 17, 5, 5, Hex(0x80C8E8));
    // Drawn after the roof, so the chimney stands in front of the slope and ends near it, about y
    // + 10.
    Box(c, x + 21, y + 5, 4, 6, Hex(0x8C8C8C));
}

void Tower(Canvas& c, int x, int y) {
    Box(c, x + 8, y + 2, 16, 28, Hex(0x8EA0B4));
    // Darkens the right side within the outline; the windows must come after it or this would
    // cover their right columns.
    c.FillRect(x + 16, y + 3, 7, 26, Hex(0x72849A));
    // Only the middle window of the odd rows is lit, 3 of the 18.
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 3; ++k) c.FillRect(x + 10 + 4 * k, y + 5 + 4 * r, 3, 2, r % 2 && k == 1 ? Hex(0xF0E080) : Hex(0x4A6C90));
    // The side buildings overlap the tower by two columns each and stop short of the windows,
    // which span x + 10 to x + 20.
    Box(c, x + 3, y + 16, 7, 14, Hex(0xB0A890));
    Box(c, x + 22, y + 12, 7, 18, Hex(0xA89C88));
    c.FillRect(x + 15, y + 0, 2, 3, Hex(0xE04040));
}

void Bunker(Canvas& c, int x, int y) {
    c.FillEllipse(x + 16, y + 22, 15, 9, kOutline);
    c.FillEllipse(x + 16, y + 22, 14, 8, Hex(0x6E7A52));
    c.FillEllipse(x + 14, y + 20, 9, 5, Hex(0x84925E));
    c.FillRect(x + 9, y + 22, 14, 3, kOutline);
    c.FillRect(x + 10, y + 23, 12, 1, Hex(0x303020));
    c.FillRect(x + 15, y + 3, 1, 14, Hex(0x5A5A5A));
    // The flag's rim shows above, below and at the right; on the left the blue meets the pole at x
    // + 15.
    c.FillRect(x + 16, y + 3, 9, 6, kOutline);
    c.FillRect(x + 16, y + 4, 8, 4, Hex(0x3868C0));
    c.FillRect(x + 18, y + 5, 3, 2, Hex(0xF0F0F0));
    for (int k = 0; k < 5; ++k) c.FillRect(x + 4 + 5 * k, y + 29, 3, 2, Hex(0xE8C040));
}

void Storehouse(Canvas& c, int x, int y) {
    Box(c, x + 2, y + 10, 20, 20, Hex(0xA8784A));
    c.FillRect(x + 3, y + 11, 18, 4, Hex(0x8A5E36));
    Box(c, x + 7, y + 18, 10, 12, Hex(0x6E6E74));
    // Every second row, y + 19 to y + 27, is darkened, which gives the shutter its slats.
    for (int k = 0; k < 5; ++k) c.FillRect(x + 8, y + 19 + 2 * k, 8, 1, Hex(0x55555A));
    // Silo.
    Box(c, x + 21, y + 6, 9, 24, Hex(0xC8CCD0));
    // Centred on the silo's nine columns, x + 21 to x + 29, the dome hides the box's flat top
    // edge. It has to follow the box.
    c.FillEllipse(x + 25.5, y + 7, 4.5, 3, kOutline);
    c.FillEllipse(x + 25.5, y + 7, 3.5, 2, Hex(0xE0E4E8));
    c.FillRect(x + 22, y + 15, 7, 1, Hex(0x9CA0A4));
    c.FillRect(x + 22, y + 22, 7, 1, Hex(0x9CA0A4));
    Box(c, x + 3, y + 3, 7, 7, Hex(0xC89A58));
    c.FillRect(x + 4, y + 6, 5, 1, Hex(0x8A6436));
}

// The tent's corner at x + 32 still stays in the tile: the lowest row is sampled at y + 21.5,
// where the edge is at about x + 31.7, so the last pixel is x + 31.
void OasisCamp(Canvas& c, int x, int y) {
    c.FillEllipse(x + 11, y + 25, 9, 5, kOutline);
    c.FillEllipse(x + 11, y + 25, 8, 4, Hex(0x3C9AD8));
    c.FillEllipse(x + 9, y + 24, 4, 1.5, Hex(0x9AD8F4));
    // Tent.
    c.FillPolygon({{x + 14.0, y + 22.0}, {x + 23.0, y + 8.0}, {x + 32.0, y + 22.0}}, kOutline);
    c.FillPolygon({{x + 15.5, y + 21.0}, {x + 23.0, y + 9.5}, {x + 30.5, y + 21.0}}, Hex(0xE8D8B4));
    c.FillPolygon({{x + 23.0, y + 9.5}, {x + 30.5, y + 21.0}, {x + 23.0, y + 21.0}}, Hex(0xC8B48C));
    c.FillRect(x + 21, y + 15, 4, 6, Hex(0x6A4A2A));
    // Palm.
    c.Line(x + 6, y + 20, x + 8, y + 7, Hex(0x7A5430), 2);
    // Each pair is a frond's tip measured from the top of the trunk, (x + 8, y + 7).
    for (auto [dx, dy] : {std::pair{-6, 2}, {6, 1}, {-4, -3}, {5, -3}, {0, -4}})
        c.Line(x + 8, y + 7, x + 8 + dx, y + 7 + dy, Hex(0x3C8A2C), 2.2);
}

void RadarPost(Canvas& c, int x, int y) {
    c.FillEllipse(x + 16, y + 24, 13, 7, kOutline);
    c.FillEllipse(x + 16, y + 24, 12, 6, Hex(0xD8DEE6));
    c.FillEllipse(x + 13, y + 22, 6, 3, Hex(0xF0F4F8));
    c.FillRect(x + 15, y + 9, 3, 12, Hex(0x5A6270));
    // The dish goes over the top of the mast, and the feed and its red tip go over the dish, so
    // this order matters.
    c.FillEllipse(x + 16, y + 9, 10, 5, kOutline);
    c.FillEllipse(x + 16, y + 9, 9, 4, Hex(0xB8C4D0));
    c.FillEllipse(x + 16, y + 8, 6, 2.5, Hex(0xE4ECF4));
    c.FillRect(x + 15, y + 2, 2, 6, Hex(0x5A6270));
    c.FillRect(x + 14, y + 1, 4, 2, Hex(0xE04040));
    c.FillRect(x + 8, y + 26, 16, 2, Hex(0x3C7AC0));
}

}  // namespace

// Nothing clips a painter to its 32 x 32 tile; each keeps its own shapes inside, so the order of
// the calls is free. Whatever they leave unpainted stays white and so transparent.
Canvas PaintFacilitySheet() {
    Canvas sheet(96, 64, kWhite);
    House(sheet, 0, 0);
    Tower(sheet, 32, 0);
    Bunker(sheet, 64, 0);
    Storehouse(sheet, 0, 32);
    OasisCamp(sheet, 32, 32);
    RadarPost(sheet, 64, 32);
    return sheet;
}
