// A tiny software painter: an RGB pixel grid with filled shapes, gradients,
// lines, blits and noise. Everything is integer or plain float arithmetic,
// so the same program paints the same bytes every run.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kWhite{255, 255, 255};  // the transparent colour of the sprite sheets
constexpr Rgb kInk{8, 8, 8};          // our darkest colour: pure black is transparent too

Rgb Hex(uint32_t rrggbb);
Rgb Mix(Rgb a, Rgb b, double t);       // t = 0 gives a, 1 gives b
Rgb Shade(Rgb c, double factor);       // scales toward black (<1) or white (>1)

// Fixed-seed pseudo-random numbers (xorshift), our only source of noise.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next();
    int Int(int lo, int hi);      // lo..hi inclusive
    double Real();                // 0..1
private:
    uint64_t state_;
};

// Smooth value noise in 0..1, tiling with the given period (in lattice cells).
double ValueNoise(double x, double y, uint32_t seed, int period = 0);
// Several octaves of value noise, 0..1.
double Fbm(double x, double y, uint32_t seed, int octaves, int period = 0);

class Canvas {
public:
    Canvas(int w, int h, Rgb fill = kWhite);
    int Width() const { return w_; }
    int Height() const { return h_; }
    Rgb Get(int x, int y) const;
    void Set(int x, int y, Rgb c);
    void Blend(int x, int y, Rgb c, double alpha);
    const std::vector<Rgb>& Pixels() const { return px_; }

    void FillRect(int x, int y, int w, int h, Rgb c);
    void FrameRect(int x, int y, int w, int h, Rgb c, int thickness = 1);
    void BlendRect(int x, int y, int w, int h, Rgb c, double alpha);
    void VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb c);
    void BlendEllipse(double cx, double cy, double rx, double ry, Rgb c, double alpha);
    void FillCircle(double cx, double cy, double r, Rgb c) { FillEllipse(cx, cy, r, r, c); }
    void FillPolygon(const std::vector<std::pair<double, double>>& pts, Rgb c);
    void Line(double x0, double y0, double x1, double y1, Rgb c, double thickness = 1);
    // Copies src; pixels equal to `key` are skipped when skipKey is set.
    void Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy,
              bool skipKey = false, Rgb key = kWhite);
    // Multiplies every pixel by (1 + amount * (noise - 0.5)).
    void Grain(int x, int y, int w, int h, double amount, uint32_t seed);

private:
    int w_, h_;
    std::vector<Rgb> px_;
};
