// Rectangles, circles and lines, all reduced to horizontal spans.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Platform.h"
#include "platform/render/Surface.h"

using namespace framebuffer;

namespace {

// Draws with the current target, clip area and blend mode.
struct Painter {
    Target target;
    Blend blend;
    uint32_t colour = 0;
    blend::FillFn fill = nullptr;
    bool ok = false;

    explicit Painter(unsigned c) : blend(CurrentBlend()), colour(c & blend::kRgb) {
        ok = CurrentTarget(target) && blend.Visible();
        fill = blend::kFillRow[blend.mode];
    }

    // Pixels x1..x2-1 of row y.
    void Span(int y, int x1, int x2) const {
        const Rect& c = target.clip;
        if (y < c.y1 || y >= c.y2) return;
        x1 = std::max(x1, c.x1);
        x2 = std::min(x2, c.x2);
        if (x1 < x2) fill(target.image->Row(y) + x1, x2 - x1, colour, blend.strength);
    }
};

// Half widths of the disc of radius r, row by row: at row offset dy the
// largest dx with dx*dx + dy*dy <= r*r + r (a circle through the pixel
// centres r + 1/2 out), -1 when there is none. Rows asked for in order take
// a few steps from the previous row's answer instead of a square root.
class HalfWidths {
public:
    explicit HalfWidths(int r) : square_((long long)r * r + r) {}

    int At(int dy) {
        long long limit = square_ - (long long)dy * dy;
        if (limit < 0) return -1;
        if (dx_ < 0) {
            dx_ = (long long)std::sqrt(double(limit));
        }
        while (dx_ * dx_ > limit) --dx_;
        while ((dx_ + 1) * (dx_ + 1) <= limit) ++dx_;
        return int(dx_);
    }

private:
    long long square_;
    long long dx_ = -1;  // the last answer; -1 before the first
};

// Fills the convex polygon p[0..n-1] (pixel centres at +0.5) scanline by
// scanline: a pixel is drawn when its centre lies inside.
void FillConvex(const Painter& painter, const double (*p)[2], int n) {
    double top = p[0][1], bottom = p[0][1];
    for (int i = 1; i < n; ++i) {
        top = std::min(top, p[i][1]);
        bottom = std::max(bottom, p[i][1]);
    }
    auto pixel = [](double v) { return Coord((long long)std::ceil(v - 0.5)); };
    int yStart = std::max(pixel(top), painter.target.clip.y1);
    int yEnd = std::min(pixel(bottom), painter.target.clip.y2);
    for (int y = yStart; y < yEnd; ++y) {
        double cy = y + 0.5, left = 1e18, right = -1e18;
        for (int i = 0; i < n; ++i) {
            const double* a = p[i];
            const double* b = p[(i + 1) % n];
            if ((a[1] <= cy && cy < b[1]) || (b[1] <= cy && cy < a[1])) {
                double x = a[0] + (cy - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left < right) {
            painter.Span(y, pixel(left), pixel(right));
        }
    }
}

}  // namespace

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
    Painter p(colour);
    if (!p.ok) return 0;
    x1 = Coord(x1), y1 = Coord(y1), x2 = Coord(x2), y2 = Coord(y2);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    if (filled || x2 - x1 <= 2 || y2 - y1 <= 2) {
        int top = std::max(y1, p.target.clip.y1), bottom = std::min(y2, p.target.clip.y2);
        for (int y = top; y < bottom; ++y) p.Span(y, x1, x2);
        return 0;
    }
    p.Span(y1, x1, x2);
    int top = std::max(y1 + 1, p.target.clip.y1), bottom = std::min(y2 - 1, p.target.clip.y2);
    for (int y = top; y < bottom; ++y) {
        p.Span(y, x1, x1 + 1);
        p.Span(y, x2 - 1, x2);
    }
    p.Span(y2 - 1, x1, x2);
    return 0;
}

int DrawCircleShape(int x, int y, int r, unsigned colour, int filled) {
    Painter p(colour);
    if (!p.ok || r < 0) return 0;
    x = Coord(x), y = Coord(y), r = Coord(r);
    int first = std::max(-r, p.target.clip.y1 - y), last = std::min(r, p.target.clip.y2 - 1 - y);
    HalfWidths outerWidths(r), innerWidths(r - 1);
    for (int dy = first; dy <= last; ++dy) {
        int outer = outerWidths.At(dy);
        int inner = filled ? -1 : innerWidths.At(dy);
        if (inner < 0) {
            p.Span(y + dy, x - outer, x + outer + 1);
        } else {
            p.Span(y + dy, x - outer, x - inner);
            p.Span(y + dy, x + inner + 1, x + outer + 1);
        }
    }
    return 0;
}

int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned colour, int thickness) {
    Painter p(colour);
    if (!p.ok) return 0;
    // Very long lines (far off-screen ends) go through the clipped polygon path.
    bool huge = std::max(std::abs((long long)x2 - x1), std::abs((long long)y2 - y1)) > 65536;
    if (thickness <= 1 && !huge) {
        // Bresenham; the end point is not drawn.
        int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        while (x1 != x2 || y1 != y2) {
            p.Span(y1, x1, x1 + 1);
            int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x1 += sx; }
            if (e2 <= dx) { err += dx; y1 += sy; }
        }
        return 0;
    }
    // A thick line is the rectangle `thickness` wide around the segment.
    double dx = double(x2) - x1, dy = double(y2) - y1;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return 0;
    double half = std::clamp(thickness, 1, 1 << 20) / 2.0;
    double nx = -dy / length * half, ny = dx / length * half;
    double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
    const double quad[4][2] = {
        {ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
    FillConvex(p, quad, 4);
    return 0;
}
