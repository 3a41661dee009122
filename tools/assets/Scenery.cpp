/*
 * Paints backdrop pieces straight into a canvas, with later strokes covering earlier ones, so a
 * scene has to be built from back to front. Sky, Ridge, Stars and Snowfall take positions relative
 * to the region's corner; the other brushes take canvas positions, with baseY as the ground line
 * they stand on. Outlined shapes are made by filling a slightly larger kLine shape first and the
 * coloured one over it. Nothing is kept between calls: random details come from the seed passed
 * in.
 */
#include "tools/assets/Scenery.h"

#include <algorithm>
#include <cmath>

static const Rgb kLine = Hex(0x202024);

void Sky(Canvas& c, Region r, Rgb top, Rgb horizon) { c.VerticalGradient(r.x, r.y, r.w, r.h, top, horizon); }

// Works column by column: noise picks the top row, then the column is filled to the region's
// bottom. A higher roughness narrows the hills, since 2.0 stretches one noise unit over 30 pixels
// instead of 60. baseY counts from r.y.
void Ridge(Canvas& c, Region r, int baseY, int amplitude, double roughness, Rgb fill, uint32_t seed, Rgb snowCap,
           int snowDepth) {
    for (int i = 0; i < r.w; ++i) {
        double n = Fbm(i / (60.0 / roughness), 0.5, seed, 4);
        int top = baseY - int(n * amplitude);
        for (int j = top; j < r.h; ++j) {
            Rgb col = fill;
            // Snow caps follow the ridge: the higher the peak, the deeper its cap.
            double cap = ((baseY - top) - amplitude * 0.35) * 0.45 + 4 * ValueNoise(i / 4.0, 0, seed + 9);
            // A snowDepth of 40 uses cap as pixels. With amplitude 100, a peak 80 above baseY gets
            // (80 - 35) * 0.45 = 20.25 rows plus the noise, and a snowDepth of 20 halves that.
            if (snowDepth > 0 && j - top < cap * snowDepth / 40.0) col = Shade(snowCap, (i + j) % 7 == 0 ? 0.94 : 1.0);
            else col = Shade(fill, 1.0 - 0.15 * (j - top) / std::max(1, r.h - top));
            c.Set(r.x + i, r.y + j, col);
        }
    }
}

void Stars(Canvas& c, Region r, int count, int maxY, uint32_t seed) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        int x = r.x + rng.Int(0, r.w - 1), y = r.y + rng.Int(0, maxY);
        // The star is mixed with the pixel already there, so the sky must be painted first.
        c.Set(x, y, Mix(c.Get(x, y), Hex(0xF8F4E0), 0.5 + 0.5 * rng.Real()));
        if (rng.Int(0, 9) == 0) {
            c.Set(x + 1, y, Hex(0xC8C8E0));
            c.Set(x - 1, y, Hex(0xC8C8E0));
            c.Set(x, y + 1, Hex(0xC8C8E0));
            c.Set(x, y - 1, Hex(0xC8C8E0));
        }
    }
}

void Snowfall(Canvas& c, Region r, int count, uint32_t seed) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        int x = r.x + rng.Int(0, r.w - 1), y = r.y + rng.Int(0, r.h - 1);
        c.Blend(x, y, Hex(0xF8FAFF), 0.85);
        if (rng.Int(0, 3) == 0) c.Blend(x + 1, y, Hex(0xF8FAFF), 0.5);
    }
}

void PineTree(Canvas& c, int x, int baseY, int h, Rgb leaf, bool snowy) {
    c.FillRect(x - 1, baseY - h / 5, 3, h / 5, Hex(0x5A3C22));
    for (int k = 0; k < 3; ++k) {
        // The three tiers overlap, and each lower one covers the hem of the one above. For h = 40
        // they span 40 to 17.6, 30 to 12.8 and 20 to 8 pixels above baseY, the last ending where
        // the trunk begins.
        double top = baseY - h + k * h * 0.25, bottom = baseY - h / 5.0 - (2 - k) * h * 0.12;
        double half = h * (0.18 + 0.08 * k);
        c.FillPolygon({{x + 0.5, top - 1}, {x + half + 1.5, bottom + 1}, {x - half - 0.5, bottom + 1}}, kLine);
        c.FillPolygon({{x + 0.5, top}, {x + half + 0.5, bottom}, {x - half + 0.5, bottom}}, leaf);
        c.FillPolygon({{x + 0.5, top}, {x + half + 0.5, bottom}, {x + 0.5, bottom}}, Shade(leaf, 0.8));
        if (snowy) c.FillPolygon({{x + 0.5, top}, {x + half * 0.5, (top + bottom) / 2}, {x - half * 0.4, (top + bottom) / 2}}, Hex(0xF4F8FC));
    }
}

void RoundTree(Canvas& c, int x, int baseY, int s, Rgb leaf) {
    c.FillRect(x - 1, baseY - s, 3, s, Hex(0x6A4A2A));
    c.FillEllipse(x, baseY - s - s * 0.4, s * 0.75 + 1, s * 0.65 + 1, kLine);
    c.FillEllipse(x, baseY - s - s * 0.4, s * 0.75, s * 0.65, leaf);
    c.FillEllipse(x - s * 0.2, baseY - s - s * 0.55, s * 0.4, s * 0.3, Shade(leaf, 1.2));
}

void PalmTree(Canvas& c, int x, int baseY, int h) {
    for (int k = 0; k < h; ++k) c.FillRect(x + int(std::sin(k * 0.05) * 4), baseY - k, 3, 1, k % 4 ? Hex(0x8A6238) : Hex(0x6A4A28));
    // Repeats the trunk's sway formula at k = h so the crown sits on the leaning top; change both
    // together. The extra 1 centres it on the 3-pixel trunk.
    int tx = x + int(std::sin(h * 0.05) * 4) + 1, ty = baseY - h;
    for (auto [dx, dy] : {std::pair{-14, 6}, {14, 5}, {-10, -4}, {11, -4}, {-3, -8}, {5, 9}})
        c.Line(tx, ty, tx + dx, ty + dy, Hex(0x2E7A2E), 3);
    c.FillCircle(tx, ty + 2, 2, Hex(0x6A4A2A));
}

void House(Canvas& c, int x, int baseY, int w, int h, Rgb wall, Rgb roof, bool lit, bool snowRoof) {
    int top = baseY - h;
    c.FillRect(x - 1, top - 1, w + 2, h + 1, kLine);
    c.FillRect(x, top, w, h, wall);
    c.FillRect(x, top, w, 2, Shade(wall, 0.75));
    // The roof rises above h: a house 40 wide gets 18 more pixels of height.
    double rh = w * 0.45;
    c.FillPolygon({{x - 4.0, top + 1.0}, {x + w / 2.0, top - rh - 1}, {x + w + 4.0, top + 1.0}}, kLine);
    c.FillPolygon({{x - 2.5, top + 0.0}, {x + w / 2.0, top - rh + 0.5}, {x + w + 2.5, top + 0.0}}, roof);
    c.FillPolygon({{x + w / 2.0, top - rh + 0.5}, {x + w + 2.5, top + 0.0}, {x + w / 2.0, top + 0.0}}, Shade(roof, 0.82));
    if (snowRoof)
        c.FillPolygon({{x - 2.5, top - 0.5}, {x + w / 2.0, top - rh + 0.5}, {x + w + 2.5, top - 0.5}, {x + w / 2.0, top - rh + 5}},
                      Hex(0xF2F6FA));
    int dw = std::max(4, w / 5);
    c.FillRect(x + w / 2 - dw / 2 - 1, baseY - h * 5 / 8 - 1, dw + 2, h * 5 / 8 + 1, kLine);
    c.FillRect(x + w / 2 - dw / 2, baseY - h * 5 / 8, dw, h * 5 / 8, Hex(0x6A4428));
    Rgb glass = lit ? Hex(0xF8D870) : Hex(0x7AB8D8);
    for (int side : {0, 1}) {
        int wx = side ? x + w - w / 4 - 3 : x + w / 4 - 3;
        // Narrower fronts get no windows. At w = 24 the left frame already ends at x + 8, right
        // beside the door frame at x + 9.
        if (w < 24) break;
        c.FillRect(wx - 1, top + h / 4 - 1, 7, 7, kLine);
        c.FillRect(wx, top + h / 4, 5, 5, glass);
    }
}

void Block(Canvas& c, int x, int baseY, int w, int h, Rgb wall, Rgb window, int every, uint32_t seed, double lit) {
    int top = baseY - h;
    c.FillRect(x - 1, top - 1, w + 2, h + 1, kLine);
    c.FillRect(x, top, w, h, wall);
    c.FillRect(x + w - std::max(2, w / 5), top, std::max(2, w / 5), h, Shade(wall, 0.82));
    c.FillRect(x, top, w, 2, Shade(wall, 1.15));
    Rng rng(seed);
    // The step must be positive or the loops never end. One random draw is made per window, row by
    // row from the top, so a different grid size changes which windows are lit.
    for (int j = top + 4; j + 3 < baseY - 2; j += every)
        for (int i = x + 3; i + 3 < x + w - 1; i += every) {
            bool on = rng.Real() < lit;
            c.FillRect(i, j, every / 2, std::max(2, every / 2), on ? Hex(0xF8DC78) : window);
        }
}

void Dome(Canvas& c, int cx, int baseY, int r, Rgb colour) {
    for (int j = baseY - r - 1; j <= baseY; ++j)
        for (int i = cx - r - 1; i <= cx + r + 1; ++i) {
            // Distance is measured from pixel centres; the outermost pixel of radius becomes the
            // outline, while the flat base gets none.
            double dx = i + 0.5 - cx, dy = j + 0.5 - baseY, d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 1) continue;
            Rgb col = d > r ? kLine : (dx < -r * 0.2 && dy < -r * 0.4 ? Shade(colour, 1.2) : dx > r * 0.4 ? Shade(colour, 0.82) : colour);
            c.Set(i, j, col);
        }
}

void Lamp(Canvas& c, int x, int baseY, int h, bool lit) {
    c.FillRect(x, baseY - h, 2, h, Hex(0x34343C));
    c.FillRect(x - 2, baseY - h - 3, 6, 3, Hex(0x34343C));
    if (lit) {
        // The glow is blended before the bulb is drawn, so the bulb keeps its full colour.
        c.BlendEllipse(x + 1, baseY - h, 10, 10, Hex(0xF8E0A0), 0.25);
        c.FillRect(x - 1, baseY - h - 1, 4, 2, Hex(0xFFF0B0));
    }
}
