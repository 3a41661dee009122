// title.bmp, 640 x 480: defenders' machines on a ridge at sunset, a walled
// town behind them, and the game's crest with its name. The game writes
// its title at y = 100 and puts its two buttons at (250, 370) and
// (250, 400), so the middle top and the lower middle stay calm.
#include <cmath>

#include "tools/assets/Machines.h"
#include "tools/assets/PixelFont.h"
#include "tools/assets/Scenery.h"
#include "tools/assets/Sheets.h"

namespace {

// A machine in the three-quarter view, darkened to the dusk with the sunset
// catching its upper right edges.
void Silhouette(Canvas& c, int x, int y, double scale, int model, int grade) {
    const int size = int(32 * scale) + 2;
    Canvas layer(size, size, kWhite);
    DrawMachine(layer, 1, 1, scale, model, grade, 0, scale);
    auto inside = [&](int i, int j) { return !(layer.Get(i, j) == kWhite); };
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            if (!inside(i, j)) continue;
            Rgb p = Mix(layer.Get(i, j), Hex(0x24142C), 0.72);
            if (!inside(i, j - 2) || !inside(i + 2, j)) p = Mix(p, Hex(0xF8A860), 0.55);
            c.Set(x + i, y + j, p);
        }
}

}  // namespace

Canvas PaintTitle() {
    Canvas c(640, 480, kInk);
    Region all{0, 0, 640, 480};
    Sky(c, {0, 0, 640, 300}, Hex(0x1A1840), Hex(0xF08A4A));
    Stars(c, all, 90, 120, 5);
    // The setting sun with a glow.
    for (int k = 6; k > 0; --k) c.BlendEllipse(320, 250, 40 + k * 22, 30 + k * 14, Hex(0xF8C070), 0.12);
    c.FillCircle(320, 250, 44, Hex(0xFCE4A0));
    Ridge(c, {0, 0, 640, 480}, 300, 90, 1.1, Hex(0x5A3A5A), 6);
    Ridge(c, {0, 0, 640, 480}, 340, 60, 1.6, Hex(0x3A2440), 7);
    // A walled town on the far hill, lit windows.
    for (int k = 0; k < 9; ++k) {
        int x = 200 + k * 26, h = 20 + (k * 37) % 34;
        c.FillRect(x, 318 - h, 22, h + 30, Hex(0x2A1A30));
        if (k % 3 == 1) {
            for (int m = 0; m < 3; ++m) c.FillRect(x + m * 8, 312 - h, 5, 6, Hex(0x2A1A30));
        }
        for (int m = 0; m < 3; ++m)
            if ((k + m) % 2) c.FillRect(x + 4 + m * 6, 322 - h + m * 7, 3, 4, Hex(0xF8C860));
    }
    c.FillRect(180, 318, 280, 30, Hex(0x2A1A30));
    // Foreground ground.
    c.VerticalGradient(0, 380, 640, 100, Hex(0x241628), Hex(0x100A14));
    Ridge(c, {0, 0, 640, 480}, 392, 26, 1.2, Hex(0x201424), 8);
    // Three machines on guard, dark against the sky with warm rims.
    Silhouette(c, 10, 262, 4.5, 7, 3);
    Silhouette(c, 470, 270, 4.5, 14, 3);
    Silhouette(c, 140, 330, 3.5, 0, 3);
    // The crest: a shield between two cannons, and the name on a ribbon.
    const int cx = 320, cy = 214;
    c.Line(cx - 70, cy + 30, cx + 40, cy - 30, Hex(0x2A2A30), 9);
    c.Line(cx + 70, cy + 30, cx - 40, cy - 30, Hex(0x2A2A30), 9);
    c.Line(cx - 70, cy + 30, cx + 40, cy - 30, Hex(0x8A8E98), 5);
    c.Line(cx + 70, cy + 30, cx - 40, cy - 30, Hex(0x8A8E98), 5);
    std::vector<std::pair<double, double>> shield{{cx - 34.0, cy - 34.0}, {cx + 34.0, cy - 34.0}, {cx + 34.0, cy + 6.0},
                                                  {cx + 0.0, cy + 40.0}, {cx - 34.0, cy + 6.0}};
    std::vector<std::pair<double, double>> rim;
    for (auto [x, y] : shield) rim.push_back({cx + (x - cx) * 1.12, cy + (y - cy) * 1.12 - 1});
    c.FillPolygon(rim, Hex(0xE0B040));
    c.FillPolygon(shield, Hex(0x7A1E24));
    c.FillPolygon({{cx + 0.0, cy - 26.0}, {cx + 20.0, cy - 6.0}, {cx + 0.0, cy + 24.0}, {cx - 20.0, cy - 6.0}}, Hex(0xE0B040));
    c.FillPolygon({{cx + 0.0, cy - 18.0}, {cx + 12.0, cy - 6.0}, {cx + 0.0, cy + 14.0}, {cx - 12.0, cy - 6.0}}, Hex(0x7A1E24));
    const std::string name = "KARSOLDE";
    const int scale = 3, tw = PixelTextWidth(name, scale), ry = cy + 34;
    c.FillPolygon({{cx - tw / 2.0 - 30, ry - 2.0}, {cx + tw / 2.0 + 30, ry - 2.0}, {cx + tw / 2.0 + 18, ry + 14.0},
                   {cx + tw / 2.0 + 30, ry + 30.0}, {cx - tw / 2.0 - 30, ry + 30.0}, {cx - tw / 2.0 - 18, ry + 14.0}},
                  Hex(0x5A1418));
    c.FillRect(cx - tw / 2 - 12, ry, tw + 24, 28, Hex(0xA82A30));
    c.FillRect(cx - tw / 2 - 12, ry + 2, tw + 24, 1, Hex(0xE0B040));
    c.FillRect(cx - tw / 2 - 12, ry + 25, tw + 24, 1, Hex(0xE0B040));
    DrawPixelText(c, cx - tw / 2 + 1, ry + 5, name, scale, Hex(0x3A0A0E));
    DrawPixelText(c, cx - tw / 2, ry + 4, name, scale, Hex(0xF8E8B0));
    return c;
}
