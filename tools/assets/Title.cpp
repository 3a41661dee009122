// title.bmp, 640 x 480: defenders' machines on a ridge at sunset, a walled
// town behind them, and the game's crest. The game writes its title at
// y = 100, so the picture frames that place and writes no name itself; the
// two buttons at (250, 370) and (250, 400) keep the lower middle calm.
#include <cmath>

#include "tools/assets/Machines.h"
#include "tools/assets/Scenery.h"
#include "tools/assets/Sheets.h"

namespace {

// A machine in the three-quarter view, darkened to the dusk with the sunset
// catching its upper right edges.
void Silhouette(Canvas& c, int x, int y, double scale, int model, int grade) {
    const int size = int(32 * scale) + 2;
    Canvas layer(size, size, kWhite);
    DrawMachine(layer, 1, 1, scale, model, grade, 0, scale, Livery::Player);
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
    // The frame of the game's own title, which it writes in white 64-pixel
    // letters at y = 100 (about x 190..450, y 100..165): a dusky plate that
    // calms the sky behind the letters, gold rules above and below with
    // diamond ends, and the crest hanging under them.
    c.BlendRect(150, 92, 340, 82, Hex(0x140C20), 0.45);
    for (int y : {86, 178}) {
        c.FillRect(158, y, 324, 3, Hex(0x5A3A1A));
        c.FillRect(158, y, 324, 2, Hex(0xE0B040));
        for (int x : {152, 488})
            c.FillPolygon({{x - 7.0, y + 1.0}, {x + 0.0, y - 6.0}, {x + 7.0, y + 1.0}, {x + 0.0, y + 8.0}}, Hex(0xE0B040));
    }
    // The crest: a shield between two crossed cannons.
    const int cx = 320, cy = 226;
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
    // A chain from the lower rule to the shield.
    for (int y = 182; y < cy - 38; y += 4) c.FillRect(cx - 1, y, 3, 2, Hex(0xE0B040));
    return c;
}
