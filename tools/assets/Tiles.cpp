// The battle tile sheet: 15 tile sets of 4 x 5 tiles (32 x 32). Per set the
// road floor sits at (1, 0), the lone block at (2, 0) and the 16 joined
// ground tiles at (tx, ty), ty 1..4: tx says which of the left and right
// neighbours are road, ty which of the upper and lower ones are. Every
// surface texture repeats every 32 pixels, so neighbouring tiles meet
// without a seam; only the sides that face a road get a rim or a wall.
#include <algorithm>
#include <cmath>

#include "tools/assets/Sheets.h"

namespace {

// Each value picks one branch of the switch in SurfaceAt. Plain adds nothing there, so it leaves
// just the noise mix of the two base colours.
enum class Pattern { Plain, Grass, Dirt, Crops, Plates, Cobble, Bricks, Roof, Dunes, Forest, Rocks, Snow, Ice,
                     Asphalt, Paving, Marble, Garden, Rubble, Bunker };

struct Surface {
    Pattern pattern;
    uint32_t base, alt;
    double noise;  // how far the noise moves from base toward alt
};

// PaintTile reads the colours by role: wall and wallDark shade the face below an open bottom side,
// wallDark also tints the outline, and rim lights the edges.
struct TileSet {
    const char* mood;
    Surface road, top;
    uint32_t wall, wallDark, rim;
};

// Indexed by tileset number - 1.
const TileSet kSets[15] = {
    {"grassland village", {Pattern::Dirt, 0xD8B882, 0xBC9A62, 0.8}, {Pattern::Grass, 0x4E9432, 0x347A24, 0.9}, 0x8A6238, 0x5A3E22, 0x8CD05A},
    {"outskirts", {Pattern::Dirt, 0xC8BA9E, 0xAC9E82, 0.9}, {Pattern::Crops, 0x7A8A34, 0x5C6C24, 0.7}, 0x7A5A3A, 0x4E3A26, 0xB8C060},
    {"front line", {Pattern::Dirt, 0x604E3A, 0x483A2C, 1.0}, {Pattern::Rubble, 0x9A927E, 0x7A7262, 0.9}, 0x4E4236, 0x302820, 0xA89A80},
    {"military base", {Pattern::Plates, 0xA4AAB0, 0x8E949A, 0.5}, {Pattern::Bunker, 0x5E6A44, 0x4A5636, 0.5}, 0x4A5034, 0x2E3222, 0x9AA870},
    {"old quarter", {Pattern::Cobble, 0xD4CABA, 0xB8AE9E, 0.6}, {Pattern::Bricks, 0x904E34, 0x703C28, 0.6}, 0x5E3A2A, 0x3A241A, 0xC07A56},
    {"mountain base", {Pattern::Paving, 0x8A8C8C, 0x707272, 0.6}, {Pattern::Forest, 0x3E6A3A, 0x2C5030, 0.8}, 0x5C5C58, 0x3A3A38, 0x6A9A58},
    {"hills", {Pattern::Dirt, 0xCCA674, 0xAC8654, 0.9}, {Pattern::Forest, 0x4E8A3A, 0x386E2C, 0.9}, 0x7A5634, 0x4E361E, 0x7CBC50},
    {"mine", {Pattern::Dirt, 0x524842, 0x3E3632, 1.0}, {Pattern::Rocks, 0x8E7A66, 0x6E5E4E, 0.9}, 0x5A4A3C, 0x382E26, 0xB09A80},
    {"snowfield", {Pattern::Snow, 0x96A6B8, 0x7C8EA2, 0.7}, {Pattern::Snow, 0xEEF4FA, 0xD0DEEC, 0.7}, 0x8CA0B8, 0x5E708A, 0xFAFCFE},
    {"glacier", {Pattern::Ice, 0x68A0C6, 0x4E86AE, 0.7}, {Pattern::Rocks, 0xD8E2EA, 0xA8B6C4, 0.8}, 0x6E7E90, 0x465466, 0xF0F6FA},
    {"blizzard", {Pattern::Snow, 0x76808E, 0x5E6876, 0.8}, {Pattern::Snow, 0xD6DEE8, 0xB4C0CE, 0.9}, 0x66748A, 0x424E60, 0xE8EEF4},
    {"city", {Pattern::Asphalt, 0x55585E, 0x46494E, 0.5}, {Pattern::Roof, 0x9C9A94, 0x84827C, 0.5}, 0x6A6660, 0x46423E, 0xC4C2BA},
    {"great city", {Pattern::Paving, 0xB4AA98, 0x988E7E, 0.5}, {Pattern::Roof, 0xB0503A, 0x8C3A2C, 0.5}, 0x8A7A66, 0x5C4E40, 0xD87A5C},
    {"capital", {Pattern::Marble, 0xDAD4C8, 0xB8B0A2, 0.6}, {Pattern::Garden, 0x3E8C4A, 0x2E7038, 0.6}, 0xC8BC9C, 0x8E8266, 0xE8D27A},
    {"desert", {Pattern::Dunes, 0xF0DCAA, 0xDCC48E, 0.6}, {Pattern::Dunes, 0xC48640, 0xA46C2C, 0.8}, 0xA0683A, 0x6E4424, 0xF0C07C},
};

// The result depends on nothing but its arguments, so a speckle stays put from run to run. The
// products wrap as unsigned numbers, and a test such as h % 23 == 0 picks about one pixel in 23.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1 + 32 =
// 31, and 32 gives 0.
int Mod32(int v) { return ((v % 32) + 32) % 32; }

// Colour of a surface at tile pixel (x, y), 0..31; repeats every 32 pixels.
Rgb SurfaceAt(const Surface& s, int x, int y, uint32_t seed) {
    // At 1/8 per pixel the tile spans four noise units, the same 4 that is passed last. Change the
    // two together.
    double n = Fbm(x / 8.0, y / 8.0, seed, 3, 4);
    Rgb base = Hex(s.base), alt = Hex(s.alt);
    // At noise 0.5 the weight is n itself. At 1.0 the contrast doubles to 2n - 0.5, so n below
    // 0.25 gives pure base and n above 0.75 pure alt.
    Rgb c = Mix(base, alt, std::clamp((n - 0.5) * 2 * s.noise + 0.5, 0.0, 1.0));
    uint32_t h = Hash(x, y, seed);
    switch (s.pattern) {
    case Pattern::Plain:
        break;
    case Pattern::Grass:
        if (h % 23 == 0) c = Shade(c, 1.35);
        else if (h % 29 == 0) c = Shade(c, 0.75);
        // A pixel is lit when the one below it is a bright blade. Row 31 wraps to row 0, which is
        // also what the same surface shows in the tile beneath, so a tuft can cross the edge.
        if (Hash(x, Mod32(y + 1), seed) % 23 == 0) c = Shade(c, 1.2);  // tuft stem
        if ((x == 7 && y == 9) || (x == 23 && y == 21) || (x == 18 && y == 4)) c = Hex(0xF4E46A);
        if ((x == 27 && y == 12) || (x == 11 && y == 26)) c = Hex(0xF4F0F0);
        break;
    case Pattern::Dirt:
        if (h % 31 == 0) c = Shade(c, 0.7);
        else if (h % 37 == 0) c = Shade(c, 1.2);
        break;
    case Pattern::Crops:
        if (y % 4 == 0) c = Shade(c, 0.78);
        else if (y % 4 == 2 && h % 5 == 0) c = Shade(c, 1.2);
        break;
    case Pattern::Plates:
        // Dark wins where the edges meet: (0, 31) is dark although row 31 is otherwise light. A
        // dark column beside a light one makes the plates look bevelled where two tiles touch.
        if (x == 0 || y == 0) c = Shade(c, 0.7);
        else if (x == 31 || y == 31) c = Shade(c, 1.18);
        else if (x == 16 && y > 2 && y < 29) c = Shade(c, 0.85);
        // Rivets: a light pixel at (4, 4) and its dark partner one step to the lower right at (5,
        // 5), repeated near the other corners.
        if ((x == 4 || x == 27) && (y == 4 || y == 27)) c = Shade(c, 1.35);
        if ((x == 5 || x == 28) && (y == 5 || y == 28)) c = Shade(c, 0.6);
        break;
    case Pattern::Cobble: {
        int row = y / 8, ox = (row % 2) * 5;
        // Odd rows shift by 5 and wrap, so a stone can run over the right edge. At y = 12, x = 28
        // the sum 33 wraps to 1, which is stone 0; x = 27 wraps to 0, a joint. Three stones of 10
        // fill 30 columns, and the two left over count as joint.
        int cx = (x + ox) % 32 / 10;
        if (y % 8 == 0 || (x + ox) % 32 % 10 == 0 || (x + ox) % 32 >= 30) c = Shade(c, 0.62);
        else c = Shade(c, 0.9 + 0.2 * (Hash(cx, row, seed) % 100) / 100.0);
        break;
    }
    case Pattern::Bricks: {
        // Courses are 6 pixels high with bricks 16 wide, and odd ones shift by half a brick. At y
        // = 7, x = 7 the sum is 15, so the pixel is mortar.
        int row = y / 6, ox = (row % 2) * 8;
        if (y % 6 == 5 || (x + ox) % 16 == 15) c = Hex(0xB8A48C);
        else c = Shade(c, 0.88 + 0.24 * (Hash((x + ox) / 16, row, seed) % 100) / 100.0);
        break;
    }
    case Pattern::Roof: {
        if (y % 8 == 7) c = Shade(c, 0.7);
        else if (y % 8 == 0) c = Shade(c, 1.15);
        // The upright joints alternate between rows of tiles. At y = 10 the row is 1, so they fall
        // on x = 4, 12, 20 and 28; the first two lines of a row stay unbroken.
        if (x % 8 == (y / 8 % 2) * 4 && y % 8 > 1) c = Shade(c, 0.85);
        break;
    }
    case Pattern::Dunes: {
        // Moving 32 pixels in x adds one full turn and in y three, so the wave meets itself at the
        // tile edges. The factors 1 and 3 must stay whole numbers for that; 3 * n only bends the
        // crests.
        double w = std::sin(2 * M_PI * (y * 3 + x) / 32.0 + 3 * n);
        c = Shade(c, 1.0 + 0.08 * w);
        if (h % 41 == 0) c = Shade(c, 0.85);
        break;
    }
    case Pattern::Forest: {
        // Two fir trees per tile, seen from above: dark rings with a light tip.
        const int tx[3] = {9, 23, 16}, ty[3] = {10, 22, 27};
        // A crown replaces the colour while a shadow darkens what is there, so a later tree covers
        // an earlier one where they overlap. Distances stay squared: 30 is a radius of about 5.5
        // pixels.
        for (int k = 0; k < 3; ++k) {
            int dx = x - tx[k], dy = y - ty[k];
            int d2 = dx * dx + dy * dy;
            if (d2 <= 30) {
                c = Shade(Hex(0x2A5A2A), d2 <= 4 ? 1.5 : (dx + dy < 0 ? 1.15 : 0.85));
                if (d2 > 20) c = Shade(c, 0.8);
            } else if (dx > 0 && dy > 0 && d2 <= 44) {
                c = Shade(c, 0.72);  // shadow to the lower right
            }
        }
        break;
    }
    case Pattern::Rocks: {
        // rr holds squared radii, 24 and 14, or about 4.9 and 3.7 pixels. The shadow reaches 14
        // further in squared distance, to 38 for the larger rock.
        const int rx[2] = {10, 24}, ry[2] = {12, 24}, rr[2] = {24, 14};
        for (int k = 0; k < 2; ++k) {
            int dx = x - rx[k], dy = y - ry[k];
            int d2 = dx * dx + dy * dy;
            if (d2 <= rr[k]) c = Shade(c, dx + dy < 0 ? 1.25 : 0.95);
            else if (dx > 0 && dy > 0 && d2 <= rr[k] + 14) c = Shade(c, 0.75);
        }
        if (h % 53 == 0) c = Shade(c, 1.4);
        break;
    }
    case Pattern::Snow:
        if (h % 61 == 0) c = Hex(0xFCFEFF);
        else if (h % 43 == 0) c = Shade(c, 0.93);
        break;
    case Pattern::Ice: {
        // The noise passes 0.5 along winding contours, so keeping just the values within 0.025 of
        // it draws thin cracks instead of patches. Marble gets its veins the same way.
        double v = std::abs(ValueNoise(x / 6.0, y / 6.0, seed + 7, 0) - 0.5);
        if (v < 0.025) c = Shade(c, 1.3);
        if ((x + y) % 16 == 0 && h % 3 == 0) c = Shade(c, 1.15);
        break;
    }
    case Pattern::Asphalt:
        if (h % 7 == 0) c = Shade(c, 1.12);
        if (h % 11 == 0) c = Shade(c, 0.88);
        break;
    case Pattern::Paving:
        // The joint is tested first, so it stays unbroken where it crosses the light line that
        // gives each 16-pixel slab its raised edge.
        if (x % 16 == 0 || y % 16 == 0) c = Shade(c, 0.72);
        else if (x % 16 == 1 || y % 16 == 1) c = Shade(c, 1.1);
        break;
    case Pattern::Marble: {
        double v = std::abs(Fbm(x / 10.0, y / 10.0, seed + 3, 3, 3) - 0.5);
        if (v < 0.02) c = Shade(c, 0.9);
        if (x == 0 || y == 0) c = Hex(0xC8B070);
        else if (x == 1 || y == 1) c = Shade(c, 1.06);
        break;
    }
    case Pattern::Garden: {
        // A mown lawn in stripes with one small flower bed per tile.
        c = Shade(c, (x / 8) % 2 ? 1.06 : 0.96);
        int dx = x - 20, dy = y - 12;
        int d2 = dx * dx + dy * dy;
        // Up to a squared distance of 2 lies the 3 x 3 heart of the bed; out to 10 the petals
        // alternate between two pinks like a chessboard.
        if (d2 <= 10) c = (d2 <= 2) ? Hex(0xF4E070) : ((x + y) % 2 ? Hex(0xE84A6A) : Hex(0xF08AA8));
        if (h % 19 == 0) c = Shade(c, 1.2);
        break;
    }
    case Pattern::Rubble:
        if (h % 13 == 0) c = Shade(c, 0.7);
        else if (h % 17 == 0) c = Shade(c, 1.25);
        if ((x - 20) * (x - 20) + (y - 10) * (y - 10) <= 16) c = Shade(c, 0.72);  // a shell hole
        break;
    case Pattern::Bunker:
        if (x % 32 == 8 || x % 32 == 24) c = Shade(c, 0.85);
        if ((x == 4 || x == 28) && (y == 4 || y == 28)) c = Shade(c, 0.6);
        break;
    }
    return c;
}

// One 32 x 32 tile: road, or ground whose open sides are given.
void PaintTile(Canvas& out, int ox, int oy, const TileSet& set, uint32_t seed, bool ground, bool openTop,
               bool openBottom, bool openLeft, bool openRight) {
    const int wallHeight = 7;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Needed for ground tiles too, because their cut corners show it. With the seed a
            // plain road tile uses, the texture runs on into the corner without a break.
            Rgb road = SurfaceAt(set.road, x, y, seed);
            if (!ground) {
                out.Set(ox + x, oy + y, road);
                continue;
            }
            // Rounded outer corners let the road show through.
            const int r = 4;
            // a and b are the two sides that meet at the corner; unless both are open it stays
            // square. For the upper left the centre is (4, 4): pixel (1, 1) has 9 + 9 = 18 > 16
            // and becomes road, while (2, 2) has 8 and stays ground.
            auto cornerCut = [&](bool a, bool b, int cx, int cy) {
                if (!a || !b) return false;
                int dx = x - cx, dy = y - cy;
                return (cx < 16 ? x < cx : x > cx) && (cy < 16 ? y < cy : y > cy) && dx * dx + dy * dy > r * r;
            };
            if (cornerCut(openTop, openLeft, r, r) || cornerCut(openTop, openRight, 31 - r, r) ||
                cornerCut(openBottom, openLeft, r, 31 - r) || cornerCut(openBottom, openRight, 31 - r, 31 - r)) {
                out.Set(ox + x, oy + y, road);
                continue;
            }
            // The shifted seed gives the top its own noise, so it doesn't mirror the road where
            // both use the same pattern, as in the snowfield.
            Rgb c = SurfaceAt(set.top, x, y, seed + 17);
            // The wall takes rows 25 to 31. With the bottom closed, 99 is a row that y never
            // reaches, which switches the wall off.
            int wallTop = openBottom ? 32 - wallHeight : 99;
            if (y >= wallTop) {
                double t = (y - wallTop) / double(wallHeight - 1);
                c = Mix(Hex(set.wall), Hex(set.wallDark), t * 0.8);
                // Hashing x with a fixed 0 gives one value per column, so the darkening forms
                // upright streaks. The second test adds level lines at rows 27 and 30.
                if ((Hash(x, 0, seed) % 5 == 0) || (y - wallTop) % 3 == 2) c = Shade(c, 0.9);
                if (y == wallTop) c = Shade(Hex(set.rim), 0.85);
            } else if (openBottom && y == wallTop - 1) {
                c = Hex(set.rim);
            }
            // The highlights start one pixel in, since the outline takes the outermost row and
            // column. They come after the wall so that the side edges also run down over it.
            if (openTop && y == 1) c = Mix(c, Hex(set.rim), 0.7);
            if (openTop && y == 2) c = Mix(c, Hex(set.rim), 0.3);
            if (openLeft && x == 1) c = Mix(c, Hex(set.rim), 0.55);
            if (openRight && x == 30) c = Shade(c, 0.78);
            // Dark outline along every side that faces a road.
            bool outline = (openTop && y == 0) || (openBottom && y == 31) || (openLeft && x == 0) ||
                           (openRight && x == 31);
            // Carries the outline round a cut corner. It takes the band just inside the cut,
            // squared distance 10 to 16: (1, 2) has 9 + 4 = 13 and is drawn. Its outer limit must
            // match the one in cornerCut, or a gap opens between outline and road.
            auto ring = [&](bool a, bool b, int cx, int cy) {
                if (!a || !b) return false;
                int dx = x - cx, dy = y - cy;
                bool inCorner = (cx < 16 ? x < cx : x > cx) && (cy < 16 ? y < cy : y > cy);
                int d2 = dx * dx + dy * dy;
                return inCorner && d2 > (r - 1) * (r - 1) && d2 <= r * r;
            };
            if (ring(openTop, openLeft, r, r) || ring(openTop, openRight, 31 - r, r) ||
                ring(openBottom, openLeft, r, 31 - r) || ring(openBottom, openRight, 31 - r, 31 - r))
                outline = true;
            // Comes last, so the outline covers rim, wall and surface alike.
            if (outline) c = Mix(Hex(set.wallDark), kInk, 0.5);
            out.Set(ox + x, oy + y, c);
        }
}

}  // namespace

// Block column and row of tileset 1..15.
static const int kBlockColumn[15] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
// Read with kBlockColumn at the same index, where each pair is a different cell of a 5 x 3 grid.
// Tileset 7 has index 6, so column 2 and row 1 put it at (256, 160).
static const int kBlockRow[15] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1};

Canvas PaintTileSheet() {
    Canvas sheet(640, 480, kInk);
    for (int t = 0; t < 15; ++t) {
        const TileSet& set = kSets[t];
        int bx = kBlockColumn[t] * 128, by = kBlockRow[t] * 160;
        // One seed serves the whole set: neighbouring tiles join because they sample the same
        // texture, so a seed per tile would bring the seams back.
        uint32_t seed = 1000 + t * 37;
        // Row 0: a spare road tile, the road floor, the lone block, a spare block.
        PaintTile(sheet, bx, by, set, seed, false, false, false, false, false);
        PaintTile(sheet, bx + 32, by, set, seed, false, false, false, false, false);
        PaintTile(sheet, bx + 64, by, set, seed, true, true, true, true, true);
        PaintTile(sheet, bx + 96, by, set, seed, true, true, true, true, true);
        for (int ty = 1; ty <= 4; ++ty)
            for (int tx = 0; tx < 4; ++tx) {
                // The middle values are the closed ones: tx = 1, ty = 2 is ground with no open
                // side, and tx = 3, ty = 4 is open all round like the lone block.
                bool openTop = ty == 1 || ty == 4, openBottom = ty == 3 || ty == 4;
                bool openLeft = tx == 0 || tx == 3, openRight = tx == 2 || tx == 3;
                PaintTile(sheet, bx + 32 * tx, by + 32 * ty, set, seed, true, openTop, openBottom, openLeft,
                          openRight);
            }
    }
    return sheet;
}
