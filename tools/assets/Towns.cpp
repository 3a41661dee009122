// townBack.bmp, 640 x 720: six 320 x 240 street views at the regions the
// city table gives each town:
//   (0,0)   Ural, Murray        frontier village in green hills, morning
//   (0,240) Parana, Volga       river town of stone and tile, afternoon
//   (320,0) Angara, Zambezi     desert town of clay and domes
//   (320,240) Amur, Brahmaputra mountain town in falling snow
//   (0,480) Juba, Rio Grande    industrial city at dusk
//   (320,480) Yukon             research base under the northern lights
#include <cmath>

#include "tools/assets/Scenery.h"
#include "tools/assets/Sheets.h"

namespace {

// y is the horizon line measured from the top of the region. The ground and its grain go down
// first because the road is painted over them.
void Street(Canvas& c, Region r, int y, Rgb ground, Rgb path, uint32_t seed) {
    c.VerticalGradient(r.x, r.y + y, r.w, r.h - y, ground, Shade(ground, 0.8));
    c.Grain(r.x, r.y + y, r.w, r.h - y, 0.12, seed);
    // The road runs from the bottom corners into the town.
    for (int j = y + 8; j < r.h; ++j) {
        // t grows from 0 at the far end to just under 1 at the bottom. With y = 180 and a height
        // of 240, row 214 gives 26 / 52 = 0.5 and a half width of 105. If no rows are left below y
        // + 8 the loop doesn't run, so the divisor is never zero.
        double t = double(j - y - 8) / (r.h - y - 8);
        int half = int(30 + 150 * t);
        for (int i = r.w / 2 - half; i < r.w / 2 + half; ++i) {
            Rgb p = Shade(path, 0.95 + 0.1 * ((i * 7 + j * 3) % 5) / 4.0);
            c.Set(r.x + i, r.y + j, p);
        }
    }
}

// Painted from back to front, as the other views are: sky, ridges, street, then buildings and
// trees. Later calls cover earlier ones, so the order decides what stands in front.
void Village(Canvas& c, Region r) {
    Sky(c, r, Hex(0x5A9ADC), Hex(0xCDE8F6));
    c.FillEllipse(r.x + 60, r.y + 40, 14, 14, Hex(0xFFF4C0));
    for (int k = 0; k < 4; ++k) c.BlendEllipse(r.x + 140 + 50 * k, r.y + 30 + 12 * (k % 2), 22, 7, kWhite, 0.7);
    Ridge(c, {r.x, r.y, r.w, 200}, 120, 40, 1.0, Hex(0x7AA8B8), 11);
    Ridge(c, {r.x, r.y, r.w, 200}, 150, 30, 1.5, Hex(0x5E9A48), 12);
    Street(c, r, 180, Hex(0x6AAA48), Hex(0xC8A46E), 13);
    const uint32_t roofs[4] = {0xB8483A, 0x8A5A3A, 0xC86A3A, 0x6A7A9A};
    for (int k = 0; k < 5; ++k) {
        int x = r.x + 14 + k * 62 + (k == 2 ? 300 : 0);
        // Leaves the middle plot empty for the windmill, which stands at x 150 to 174, between the
        // houses that start at 76 and 200.
        if (k == 2) continue;
        House(c, x, r.y + 186, 40, 30, Hex(k % 2 ? 0xE8D8B0 : 0xD8C098), Hex(roofs[k % 4]), false, false);
    }
    // A windmill on the hill and trees.
    c.FillPolygon({{r.x + 150.0, r.y + 186.0}, {r.x + 158.0, r.y + 140.0}, {r.x + 166.0, r.y + 140.0}, {r.x + 174.0, r.y + 186.0}}, Hex(0xE0D0B0));
    c.FillPolygon({{r.x + 154.0, r.y + 142.0}, {r.x + 162.0, r.y + 128.0}, {r.x + 170.0, r.y + 142.0}}, Hex(0x8A4A30));
    for (int k = 0; k < 4; ++k) {
        // The sails are a quarter turn apart around the hub at (162, 140). The 0.5 radian start
        // tilts them off the upright.
        double a = 0.5 + k * M_PI / 2;
        c.Line(r.x + 162, r.y + 140, r.x + 162 + 26 * std::cos(a), r.y + 140 + 26 * std::sin(a), Hex(0x6A4A2A), 3);
    }
    for (int x : {8, 120, 205, 300}) RoundTree(c, r.x + x, r.y + 190, 12, Hex(0x3E8A34));
}

void RiverTown(Canvas& c, Region r) {
    Sky(c, r, Hex(0x6AA0D8), Hex(0xF4DCB0));
    Ridge(c, {r.x, r.y, r.w, 200}, 130, 24, 1.0, Hex(0x8AA0A8), 21);
    for (int k = 0; k < 7; ++k) {
        // The remainders vary the sizes without a random source. At k = 1 the width is 36 + 13 =
        // 49 against a step of 46, so the next building covers its last 3 pixels.
        int w = 36 + (k * 13) % 14, h = 34 + (k * 17) % 26;
        Block(c, r.x + 2 + k * 46, r.y + 170, w, h, Hex(k % 2 ? 0xE4D4B8 : 0xD4BC98), Hex(0x5A7A98), 8, 22 + k, 0.1);
        c.FillRect(r.x + 2 + k * 46 - 2, r.y + 170 - h - 4, w + 4, 4, Hex(0xB0583A));
    }
    // The river with a stone bridge and a boat.
    c.VerticalGradient(r.x, r.y + 172, r.w, 68, Hex(0x4A8AB8), Hex(0x2A5A88));
    // The strides 53 and 29 wrap within the river and scatter the glints evenly: k = 7 gives 371 %
    // 320 = 51 and 203 % 60 = 23, so one lies at (51, 199).
    for (int k = 0; k < 40; ++k) c.FillRect(r.x + (k * 53) % r.w, r.y + 176 + (k * 29) % 60, 8, 1, Hex(0x9ACAE8));
    c.FillRect(r.x, r.y + 168, r.w, 5, Hex(0xA89880));
    for (int k = 0; k < 4; ++k) {
        int ax = r.x + 20 + k * 80;
        c.FillRect(ax - 40, r.y + 150, 80, 8, Hex(0xB8A888));
        // The piers end at 178, below the waterline at 172, and come after the river so that their
        // feet show in front of the water.
        c.FillRect(ax - 6, r.y + 158, 12, 20, Hex(0xA08E70));
    }
    c.FillRect(r.x, r.y + 148, r.w, 2, Hex(0x5A4A3A));
    c.FillPolygon({{r.x + 200.0, r.y + 206.0}, {r.x + 250.0, r.y + 206.0}, {r.x + 242.0, r.y + 216.0}, {r.x + 208.0, r.y + 216.0}}, Hex(0x8A5A30));
    c.Line(r.x + 225, r.y + 206, r.x + 225, r.y + 184, Hex(0x5A3A20), 2);
    c.FillPolygon({{r.x + 226.0, r.y + 186.0}, {r.x + 244.0, r.y + 203.0}, {r.x + 226.0, r.y + 203.0}}, Hex(0xF4ECDC));
}

void DesertTown(Canvas& c, Region r) {
    Sky(c, r, Hex(0xE0904A), Hex(0xF8E0A8));
    c.FillEllipse(r.x + 250, r.y + 70, 20, 20, Hex(0xFFF0C8));
    Ridge(c, {r.x, r.y, r.w, 200}, 150, 26, 0.7, Hex(0xD8A060), 31);
    Street(c, r, 178, Hex(0xE0B878), Hex(0xEED0A0), 32);
    const uint32_t clay[3] = {0xD8A870, 0xC89060, 0xE4BC88};
    for (int k = 0; k < 6; ++k) {
        int w = 34 + (k * 11) % 16, h = 26 + (k * 19) % 24, x = r.x + 6 + k * 52;
        Block(c, x, r.y + 184, w, h, Hex(clay[k % 3]), Hex(0x5A3A22), 10, 33 + k, 0.0);
        if (k % 2 == 0) Dome(c, x + w / 2, r.y + 184 - h, w / 3, Hex(k == 2 ? 0x3A8AB8 : 0xE8D4B0));
    }
    // A minaret-like tower and palms.
    c.FillRect(r.x + 170, r.y + 96, 10, 90, Hex(0xE4C898));
    Dome(c, r.x + 175, r.y + 96, 7, Hex(0x3A8AB8));
    for (int x : {20, 120, 290}) PalmTree(c, r.x + x, r.y + 200, 40);
}

void SnowTown(Canvas& c, Region r) {
    Sky(c, r, Hex(0x9AAAC2), Hex(0xE0E8F0));
    Ridge(c, {r.x, r.y, r.w, 200}, 120, 80, 1.2, Hex(0x52617A), 41, Hex(0xF2F6FA), 40);
    Ridge(c, {r.x, r.y, r.w, 200}, 150, 30, 1.8, Hex(0x4A5E56), 42);
    Street(c, r, 180, Hex(0xE6ECF4), Hex(0xC4CCD8), 43);
    for (int k = 0; k < 5; ++k) {
        int x = r.x + 10 + k * 64;
        House(c, x, r.y + 188, 42, 30, Hex(k % 2 ? 0x8A6A4A : 0x9A7A58), Hex(0x5A4A48), true, true);
    }
    for (int x : {50, 112, 180, 245, 312}) PineTree(c, r.x + x, r.y + 196, 34, Hex(0x2E5A3A), true);
    // Drawn last so that the flakes fall in front of the houses and trees too.
    Snowfall(c, r, 420, 44);
}

void IndustrialCity(Canvas& c, Region r) {
    Sky(c, r, Hex(0x3A2E5A), Hex(0xE8885A));
    Stars(c, r, 30, 50, 51);
    for (int k = 0; k < 10; ++k) {
        // Stepping by 37 within 70 makes low and tall blocks alternate: the heights begin 70, 107,
        // 74, 111.
        int w = 20 + (k * 7) % 18, h = 70 + (k * 37) % 70;
        Block(c, r.x + k * 33 - 4, r.y + 185, w, h, Hex(0x4A4A5E), Hex(0x2A2A38), 6, 52 + k, 0.35);
    }
    // Smokestacks with smoke.
    for (int k = 0; k < 2; ++k) {
        int x = r.x + 60 + 170 * k;
        c.FillRect(x, r.y + 90, 10, 95, Hex(0x6A5A5A));
        c.FillRect(x, r.y + 100, 10, 4, Hex(0xD84A3A));
        // Each puff drifts 7 pixels right and 8 up from the last and grows, from 6 x 5 at the
        // mouth of the stack to 16 x 10 for the sixth.
        for (int s = 0; s < 6; ++s) c.BlendEllipse(x + 5 + s * 7, r.y + 84 - s * 8, 6 + s * 2, 5 + s, Hex(0x8A8494), 0.5);
    }
    c.VerticalGradient(r.x, r.y + 185, r.w, 55, Hex(0x3A3A44), Hex(0x26262E));
    for (int i = 0; i < r.w; i += 24) c.FillRect(r.x + i, r.y + 212, 12, 2, Hex(0xD8C060));
    for (int x : {30, 110, 190, 270}) Lamp(c, r.x + x, r.y + 200, 26, true);
}

void ResearchBase(Canvas& c, Region r) {
    Sky(c, r, Hex(0x0C1430), Hex(0x1E3A5A));
    Stars(c, r, 120, 140, 61);
    // Northern lights: soft green and violet curtains.
    for (int i = 0; i < r.w; ++i) {
        // Two waves of different length keep the upper edge from looking regular. It stays between
        // 12 and 68 pixels below the top of the region.
        double y0 = 40 + 18 * std::sin(i / 37.0) + 10 * std::sin(i / 13.0);
        for (int j = 0; j < 60; ++j) {
            // The first factor fades the curtain out downwards; the second runs from 0.1 to 0.6
            // and makes the folds, which j / 20.0 slants. After the final 0.6 the strongest blend
            // is 0.36, so the stars still show through.
            double a = (1 - j / 60.0) * (0.35 + 0.25 * std::sin(i / 9.0 + j / 20.0));
            c.Blend(r.x + i, r.y + int(y0) + j, j < 20 ? Hex(0x9AF0C0) : Hex(0x7A5AD0), std::max(0.0, a) * 0.6);
        }
    }
    Ridge(c, {r.x, r.y, r.w, 200}, 150, 40, 1.0, Hex(0x3A4A66), 62, Hex(0xC8D4E8), 18);
    Street(c, r, 182, Hex(0xC0CCE0), Hex(0x9AA8C0), 63);
    Dome(c, r.x + 80, r.y + 186, 34, Hex(0xD8E0EC));
    Dome(c, r.x + 150, r.y + 186, 20, Hex(0xC8D0DC));
    Block(c, r.x + 190, r.y + 186, 70, 36, Hex(0x8A96AA), Hex(0x3A4A66), 8, 64, 0.6);
    c.FillRect(r.x + 283, r.y + 110, 4, 76, Hex(0x5A6270));
    c.FillEllipse(r.x + 285, r.y + 110, 18, 8, Hex(0xE0E6EE));
    c.FillRect(r.x + 282, r.y + 98, 6, 4, Hex(0xF04848));
    for (int x : {20, 300}) Lamp(c, r.x + x, r.y + 200, 22, true);
}

}  // namespace

// The six regions fill the canvas exactly. A view adds r.x and r.y to its positions, so it can be
// moved by changing its region here, but many of its offsets are fixed for a size of 320 x 240.
Canvas PaintTownBacks() {
    Canvas c(640, 720, kInk);
    Village(c, {0, 0, 320, 240});
    RiverTown(c, {0, 240, 320, 240});
    DesertTown(c, {320, 0, 320, 240});
    SnowTown(c, {320, 240, 320, 240});
    IndustrialCity(c, {0, 480, 320, 240});
    ResearchBase(c, {320, 480, 320, 240});
    return c;
}
