// WorldMap.bmp, 640 x 480: the continent of the campaign. Land is raised
// around every city's marker and along the roads between them, so each
// marker (16 x 16 at mapX, mapY) and each road line stands on land. Each
// region takes the look of its towns' missions: green lowlands in the
// north-west, desert in the middle, snowy highlands in the south-west and
// far north-east, built-up land in the south-east.
#include <algorithm>
#include <cmath>

#include "tools/assets/Scenery.h"
#include "tools/assets/Sheets.h"

namespace {

enum Biome { kGreen, kDesert, kSnow, kUrban };

struct Town {
    int mapX, mapY;
    Biome biome;
};

// Marker positions of the eleven cities, in city order.
const Town kTowns[11] = {
    {100, 100, kGreen}, {150, 50, kGreen},  {200, 100, kGreen}, {220, 160, kDesert},
    {300, 250, kDesert}, {250, 300, kDesert}, {200, 360, kSnow},  {140, 290, kSnow},
    {350, 320, kUrban}, {430, 280, kUrban}, {470, 130, kSnow},
};
const int kRoads[10][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {4, 8}, {8, 9}, {9, 10}};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Nearness to the towns and roads, 0 far away .. 1 on a marker or road.
double Settled(int x, int y) {
    double s = 0;
    for (const Town& t : kTowns) {
        double d = std::hypot(x - t.mapX - 8.0, y - t.mapY - 8.0);
        s = std::max(s, std::exp(-d * d / (44.0 * 44.0)));
    }
    for (auto& r : kRoads) {
        const Town &a = kTowns[r[0]], &b = kTowns[r[1]];
        double d = SegmentDistance(x, y, a.mapX + 8, a.mapY + 8, b.mapX + 8, b.mapY + 8);
        s = std::max(s, 0.7 * std::exp(-d * d / (22.0 * 22.0)));
    }
    return s;
}

// Positive is land; the towns and roads raise the land around them.
double Coast(int x, int y, double settled) {
    double e = Fbm(x / 90.0, y / 90.0, 4242, 5) - 0.62 + 0.6 * settled;
    double edge = std::min({x, y, 639 - x, 479 - y}) / 40.0;
    if (edge < 1) e -= (1 - edge) * 0.4;
    return e;
}

// Mountains away from the settled land, 0 .. about 1.
double Height(int x, int y, double settled) {
    double m = std::max(0.0, Fbm(x / 45.0, y / 45.0, 515, 4) - 0.45) * 3.2;
    return m * (1 - settled);
}

Rgb BiomeColour(Biome b, double e, double detail) {
    static const uint32_t low[4] = {0x6AAA4A, 0xE8C47C, 0xDCE6EE, 0x8A9A6A};
    static const uint32_t high[4] = {0x3E7A36, 0xC09050, 0xB8C4D0, 0x6A7458};
    Rgb c = Mix(Hex(low[b]), Hex(high[b]), std::clamp(e * 2.2, 0.0, 1.0));
    return Shade(c, 0.93 + 0.14 * detail);
}

}  // namespace

Canvas PaintWorldMap() {
    const int w = 640, h = 480;
    Canvas c(w, h, kInk);
    std::vector<double> coast(size_t(w) * h), height(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double settled = Settled(x, y);
            coast[size_t(y) * w + x] = Coast(x, y, settled);
            height[size_t(y) * w + x] = Height(x, y, settled);
        }
    auto at = [&](const std::vector<double>& v, int x, int y) {
        return v[size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    };
    auto E = [&](int x, int y) { return at(coast, x, y); };
    auto H = [&](int x, int y) { return at(height, x, y); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double e = E(x, y);
            Rgb col;
            if (e < 0) {
                // Sea: lighter in the shallows, with a few wave strokes.
                col = Mix(Hex(0x5AA0D8), Hex(0x1E4E8A), std::clamp(-e * 3.5, 0.0, 1.0));
                if (e > -0.025) col = Hex(0x8AC8EC);
                if ((x * 3 + (y / 6) * 17) % 53 < 5 && y % 6 == 0 && e < -0.05) col = Shade(col, 1.15);
            } else {
                // Land: blend of the biomes of the nearest towns, hill shading from the north-west.
                double wsum = 0, r = 0, g = 0, b = 0;
                double detail = Fbm(x / 12.0, y / 12.0, 77, 3);
                for (const Town& t : kTowns) {
                    double d = std::hypot(x - t.mapX - 8.0, y - t.mapY - 8.0);
                    double wt = std::exp(-d * d / (52.0 * 52.0)) + 1e-12;
                    Rgb bc = BiomeColour(t.biome, H(x, y), detail);
                    r += wt * bc.r;
                    g += wt * bc.g;
                    b += wt * bc.b;
                    wsum += wt;
                }
                col = Rgb{uint8_t(r / wsum), uint8_t(g / wsum), uint8_t(b / wsum)};
                double hh = H(x, y);
                double slope = (H(x - 1, y - 1) - H(x + 1, y + 1)) * 8 + (E(x - 1, y - 1) - E(x + 1, y + 1)) * 10;
                col = Shade(col, std::clamp(1.0 + slope, 0.7, 1.3));
                if (e < 0.015) col = Mix(col, Hex(0xE8D8A8), 0.6);  // beach
                if (hh > 0.35) col = Mix(col, Hex(0x8A7A6A), std::min(0.85, (hh - 0.35) * 4));  // rock
                if (hh > 0.62) col = Shade(Hex(0xF0F2F6), std::clamp(1.0 + slope, 0.8, 1.1));  // snowy peaks
            }
            c.Set(x, y, col);
        }
    // Coast line.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            if (E(x, y) >= 0 && (E(x + 1, y) < 0 || E(x - 1, y) < 0 || E(x, y + 1) < 0 || E(x, y - 1) < 0))
                c.Set(x, y, Hex(0x5A4A32));
    // Forest dots on green land away from the towns.
    Rng rng(99);
    for (int k = 0; k < 900; ++k) {
        int x = rng.Int(4, w - 5), y = rng.Int(4, h - 5);
        double e = E(x, y), hh = H(x, y);
        Rgb here = c.Get(x, y);
        bool green = here.g > here.r + 20 && here.g > here.b + 20;
        bool nearTown = false;
        for (const Town& t : kTowns) nearTown |= std::hypot(x - t.mapX - 8.0, y - t.mapY - 8.0) < 22;
        if (e > 0.03 && hh < 0.3 && green && !nearTown) {
            c.FillCircle(x + 0.5, y + 0.5, 2.2, Hex(0x2E6A2E));
            c.Set(x - 1, y - 1, Hex(0x5A9A4A));
        }
    }
    // A compass rose in the open sea, lower right.
    int cx = 585, cy = 425;
    c.FillPolygon({{cx + 0.0, cy - 26.0}, {cx + 6.0, cy + 0.0}, {cx + 0.0, cy + 26.0}, {cx - 6.0, cy + 0.0}}, Hex(0xF0E8D0));
    c.FillPolygon({{cx - 26.0, cy + 0.0}, {cx + 0.0, cy - 6.0}, {cx + 26.0, cy + 0.0}, {cx + 0.0, cy + 6.0}}, Hex(0xF0E8D0));
    c.FillPolygon({{cx + 0.0, cy - 26.0}, {cx + 6.0, cy + 0.0}, {cx + 0.0, cy + 0.0}}, Hex(0xC83A3A));
    c.FillCircle(cx, cy, 3, Hex(0x3A2A1A));
    // A frame of dark wood with a gold line.
    c.FrameRect(0, 0, w, h, Hex(0x4A3220), 6);
    c.FrameRect(6, 6, w - 12, h - 12, Hex(0xC8A050), 1);
    return c;
}
