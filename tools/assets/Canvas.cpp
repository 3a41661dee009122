/*
 * Paints RGB pictures into a pixel grid in memory and supplies the repeatable noise that textures
 * them. Colour arithmetic goes through Mix and Shade, which round and clamp each channel to a
 * byte. Opaque shapes end in Set or FillRect and translucent ones in Blend; these drop whatever
 * falls outside the grid, so shapes may overlap its edges. Rng is a sequence, so its results
 * depend on the order of calls, while ValueNoise and Fbm depend on their arguments alone.
 */
#include "tools/assets/Canvas.h"

#include <algorithm>
#include <cmath>

Rgb Hex(uint32_t v) { return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

// Adding 0.5 makes the truncating cast round to nearest. The clamp must come before the cast,
// which is undefined for values a byte cannot hold.
static uint8_t Clamp8(double v) { return uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); }

Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t),
               Clamp8(a.b + (b.b - a.b) * t)};
}

Rgb Shade(Rgb c, double f) {
    if (f <= 1.0) return Rgb{Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f)};
    return Mix(c, kWhite, std::min(1.0, f - 1.0));
}

uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return uint32_t(state_ >> 16);
}

// Needs hi >= lo: with hi = lo - 1 the divisor would be zero.
int Rng::Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

double Rng::Real() { return (Next() & 0xFFFFFF) / double(0x1000000); }

static double Lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65535.0;
}

static int Wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    // In C++ the remainder keeps the sign of v: with period 4, -1 stays -1 and becomes 3 here.
    return v < 0 ? v + period : v;
}

double ValueNoise(double x, double y, uint32_t seed, int period) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The right neighbour is wrapped after the + 1, so with period 4 cell 3 blends into column 0
    // and the edges meet.
    int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
    int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
    double a = Lattice(xa, ya, seed), b = Lattice(xb, ya, seed);
    double c = Lattice(xa, yb, seed), d = Lattice(xb, yb, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double Fbm(double x, double y, uint32_t seed, int octaves, int period) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + i * 101, period);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period doubles along with the coordinates, so each octave repeats over the same
        // stretch of the picture.
        if (period > 0) period *= 2;
        amp *= 0.5;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that keeps the result in 0..1.
    // `octaves` must be at least 1, or this is 0 / 0.
    return sum / norm;
}

Canvas::Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(size_t(w) * h, fill) {}

Rgb Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kWhite;
    return px_[size_t(y) * w_ + x];
}

void Canvas::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * w_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Rgb& p = px_[size_t(y) * w_ + x];
    p = Mix(p, c, alpha);
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) px_[size_t(j) * w_ + i] = c;
}

void Canvas::FrameRect(int x, int y, int w, int h, Rgb c, int t) {
    FillRect(x, y, w, t, c);
    FillRect(x, y + h - t, w, t, c);
    FillRect(x, y, t, h, c);
    FillRect(x + w - t, y, t, h, c);
}

void Canvas::BlendRect(int x, int y, int w, int h, Rgb c, double alpha) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c, alpha);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    // Dividing by h - 1 gives the last row exactly `bottom`. A single row takes `top`.
    for (int j = 0; j < h; ++j) FillRect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? j / double(h - 1) : 0));
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
    if (rx <= 0 || ry <= 0) return;
    for (int j = int(std::floor(cy - ry)); j <= int(std::ceil(cy + ry)); ++j)
        for (int i = int(std::floor(cx - rx)); i <= int(std::ceil(cx + rx)); ++i) {
            // Pixels are tested at their centres: a circle of radius 1 around (5, 5) fills columns
            // and rows 4 and 5.
            double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(i, j, c);
        }
}

void Canvas::BlendEllipse(double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    for (int j = int(std::floor(cy - ry)); j <= int(std::ceil(cy + ry)); ++j)
        for (int i = int(std::floor(cx - rx)); i <= int(std::ceil(cx + rx)); ++i) {
            double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Blend(i, j, c, alpha);
        }
}

void Canvas::FillPolygon(const std::vector<std::pair<double, double>>& pts, Rgb c) {
    if (pts.size() < 3) return;
    double minY = pts[0].second, maxY = pts[0].second;
    for (auto& p : pts) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    for (int j = int(std::floor(minY)); j <= int(std::ceil(maxY)); ++j) {
        double y = j + 0.5;
        std::vector<double> xs;
        for (size_t k = 0; k < pts.size(); ++k) {
            auto a = pts[k], b = pts[(k + 1) % pts.size()];
            // Each edge includes its upper end and excludes its lower one, so a corner on the scan
            // line is not counted twice. Horizontal edges never match, which keeps the divisor
            // from being zero.
            if ((a.second <= y && b.second > y) || (b.second <= y && a.second > y))
                xs.push_back(a.first + (y - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings are filled in pairs, the even-odd rule. Between 2.0 and 5.0 the pixels 2 to 4
        // are set, whose centres lie inside.
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int i = int(std::ceil(xs[k] - 0.5)); i <= int(std::floor(xs[k + 1] - 0.5)); ++i) Set(i, j, c);
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgb c, double t) {
    double len = std::hypot(x1 - x0, y1 - y0);
    // About two samples per pixel of length leave no gaps. The overlapping discs of a thick line
    // do no harm because they are opaque.
    int steps = std::max(1, int(len * 2));
    for (int s = 0; s <= steps; ++s) {
        double x = x0 + (x1 - x0) * s / steps, y = y0 + (y1 - y0) * s / steps;
        if (t <= 1.0)
            Set(int(std::floor(x)), int(std::floor(y)), c);
        else
            FillEllipse(x, y, t / 2, t / 2, c);
    }
}

void Canvas::Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool skipKey, Rgb key) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            Rgb c = src.Get(sx + i, sy + j);
            if (skipKey && c == key) continue;
            Set(dx + i, dy + j, c);
        }
}

void Canvas::Grain(int x, int y, int w, int h, double amount, uint32_t seed) {
    Rng rng(seed);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // An amount of 0.2 gives factors from 0.9 up to just under 1.1. A number is drawn even
            // for pixels off the canvas, so clipping does not shift the pattern.
            double f = 1.0 + amount * (rng.Real() - 0.5);
            Set(i, j, Shade(Get(i, j), f));
        }
}
