// The four facility backgrounds, each 640 x 480 holding four 320 x 240
// rooms at the regions the city table gives the cities. A room is shown
// stretched to the whole window, so room (x, y) is screen (2x, 2y); each
// facility's sign hangs where none of its screens draws a list, panel or
// button (the screens are named at each facility below).
//   (0,0)     Ural, Murray          timber
//   (320,0)   Parana, Angara        stone and plaster
//   (0,240)   Zambezi, Volga        sun-baked clay
//   (320,240) Amur .. Yukon         steel and screens
// The request office has a notice board and a clerk's desk, the store
// shelves of machines, the customs a gate barrier and a wall map, the guild
// banners and a crest.
#include <algorithm>
#include <cmath>

#include "tools/assets/Machines.h"
#include "tools/assets/PixelFont.h"
#include "tools/assets/Scenery.h"
#include "tools/assets/Sheets.h"

namespace {

const Rgb kLine = Hex(0x22201E);

enum class Wall { Planks, Stone, Clay, Panels };

struct Style {
    Wall wall;
    Rgb wallBase, wallTrim, floorA, floorB, wood, window;
};

const Style kStyles[4] = {
    {Wall::Planks, Hex(0xA87A4C), Hex(0x6E4A2A), Hex(0x9A6A40), Hex(0x875A34), Hex(0x7A5230), Hex(0x9AD0F0)},
    {Wall::Stone, Hex(0xD8CCB4), Hex(0x8A7A64), Hex(0xB4A690), Hex(0x9A8C78), Hex(0x6A4A36), Hex(0xA8D8F4)},
    {Wall::Clay, Hex(0xE0B884), Hex(0xA8784A), Hex(0xC89868), Hex(0xB08254), Hex(0x8A5E3A), Hex(0xF8E0A0)},
    {Wall::Panels, Hex(0x7C8A9C), Hex(0x4A5668), Hex(0x5A6474), Hex(0x4E5866), Hex(0x3E4656), Hex(0x6AD0F0)},
};

const Region kRooms[4] = {{0, 0, 320, 240}, {320, 0, 320, 240}, {0, 240, 320, 240}, {320, 240, 320, 240}};
constexpr int kFloorY = 168;

void Room(Canvas& c, Region r, const Style& s, uint32_t seed) {
    c.FillRect(r.x, r.y, r.w, kFloorY, s.wallBase);
    for (int j = 0; j < kFloorY; ++j)
        for (int i = 0; i < r.w; ++i) {
            Rgb p = s.wallBase;
            switch (s.wall) {
            case Wall::Planks:
                if (i % 16 == 0) p = Shade(p, 0.7);
                else p = Shade(p, 0.92 + 0.12 * ValueNoise(i / 16, j / 40.0, seed + i / 16));
                break;
            case Wall::Stone: {
                int row = j / 14, ox = (row % 2) * 14;
                if (j % 14 == 0 || (i + ox) % 28 == 0) p = Shade(p, 0.8);
                else p = Shade(p, 0.94 + 0.08 * ValueNoise((i + ox) / 28, row, seed));
                break;
            }
            case Wall::Clay:
                p = Shade(p, 0.92 + 0.14 * Fbm(i / 30.0, j / 30.0, seed, 3));
                break;
            case Wall::Panels:
                if (i % 40 == 0 || j % 56 == 0) p = Shade(p, 0.72);
                else if (i % 40 == 1 || j % 56 == 1) p = Shade(p, 1.15);
                if ((i % 40 == 4 || i % 40 == 36) && (j % 56 == 4 || j % 56 == 52)) p = Shade(p, 0.6);
                break;
            }
            c.Set(r.x + i, r.y + j, p);
        }
    // Skirting and floor in perspective toward the middle of the room.
    c.FillRect(r.x, r.y + kFloorY - 8, r.w, 8, s.wallTrim);
    c.FillRect(r.x, r.y + kFloorY - 8, r.w, 1, Shade(s.wallTrim, 1.25));
    for (int j = kFloorY; j < r.h; ++j) {
        double depth = (j - kFloorY + 6.0) / (r.h - kFloorY + 6.0);
        int band = int(std::log(depth) * 6);
        for (int i = 0; i < r.w; ++i) {
            double u = (i - r.w / 2.0) / depth;
            int col = int(std::floor(u / 34));
            Rgb p = (col + band) % 2 ? s.floorA : s.floorB;
            if (std::abs(std::fmod(u, 34.0)) < 1.0 / depth) p = Shade(p, 0.8);
            // Far away the squares are finer than the pixels: fade them into their average.
            double crisp = std::clamp((depth - 0.12) / 0.25, 0.0, 1.0);
            p = Mix(Mix(s.floorA, s.floorB, 0.5), p, crisp);
            c.Set(r.x + i, r.y + j, Shade(p, 0.8 + 0.25 * depth));
        }
    }
    c.FillRect(r.x, r.y + kFloorY, r.w, 1, kLine);
}

// The steel rooms have a wall screen with a radar sweep instead of a window.
void Screen(Canvas& c, int x, int y, int w, int h) {
    c.FillRect(x - 3, y - 3, w + 6, h + 6, Hex(0x2A3240));
    c.FillRect(x, y, w, h, Hex(0x0E2A30));
    for (int i = x + 4; i < x + w; i += 8) c.FillRect(i, y, 1, h, Hex(0x14404A));
    for (int j = y + 4; j < y + h; j += 8) c.FillRect(x, j, w, 1, Hex(0x14404A));
    int cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2 - 4;
    for (int k = 1; k <= 3; ++k)
        for (int a = 0; a < 360; a += 2) c.Set(cx + int(r * k / 3.0 * std::cos(a * M_PI / 180)), cy + int(r * k / 3.0 * std::sin(a * M_PI / 180)), Hex(0x3AD0C0));
    c.Line(cx, cy, cx + r * 0.7, cy - r * 0.7, Hex(0x8AF8E8));
    for (auto [dx, dy] : {std::pair{-8, 5}, {6, -10}, {10, 8}}) c.FillRect(cx + dx, cy + dy, 2, 2, Hex(0xF86060));
}

void Window(Canvas& c, int x, int y, int w, int h, const Style& s) {
    if (s.wall == Wall::Panels) {
        Screen(c, x, y, w, h);
        return;
    }
    if (s.wall == Wall::Clay) {
        // An arched window in the thick clay wall.
        c.FillEllipse(x + w / 2.0, y + w / 2.0 - 2, w / 2.0 + 3, w / 2.0 + 3, s.wood);
        c.FillRect(x - 3, y + w / 2 - 2, w + 6, h - w / 2 + 5, s.wood);
        c.FillEllipse(x + w / 2.0, y + w / 2.0 - 2, w / 2.0, w / 2.0, s.window);
        c.FillRect(x, y + w / 2 - 2, w, h - w / 2 + 2, s.window);
        c.FillRect(x + w / 2 - 1, y - 2, 3, h + 2, s.wood);
        c.FillRect(x - 5, y + h + 3, w + 10, 3, Shade(s.wood, 1.2));
        return;
    }
    c.FillRect(x - 3, y - 3, w + 6, h + 6, s.wood);
    c.FillRect(x, y, w, h, s.window);
    c.VerticalGradient(x, y, w, h, Shade(s.window, 0.85), Shade(s.window, 1.2));
    for (int k = 0; k < 3; ++k) c.Line(x + 4 + 8 * k, y + h - 4, x + 14 + 8 * k, y + 4, Shade(s.window, 1.35));
    c.FillRect(x + w / 2 - 1, y, 3, h, s.wood);
    c.FillRect(x, y + h / 2 - 1, w, 3, s.wood);
    c.FillRect(x - 5, y + h + 3, w + 10, 3, Shade(s.wood, 1.2));
}

void Counter(Canvas& c, int x, int y, int w, int h, const Style& s) {
    c.FillRect(x - 1, y - 1, w + 2, h + 2, kLine);
    c.FillRect(x, y, w, h, s.wood);
    c.FillRect(x - 4, y - 5, w + 8, 6, Shade(s.wood, 1.3));
    c.FillRect(x - 4, y, w + 8, 1, kLine);
    for (int i = x + 10; i < x + w - 4; i += 22) c.FrameRect(i, y + 6, 16, h - 12, Shade(s.wood, 0.8));
}

void Person(Canvas& c, int x, int y, Rgb coat, Rgb hair) {
    c.FillEllipse(x, y + 26, 15, 14, kLine);
    c.FillEllipse(x, y + 26, 14, 13, coat);
    c.FillRect(x - 3, y + 13, 7, 10, Hex(0xF4F0E8));
    c.FillEllipse(x, y + 2, 9, 10, kLine);
    c.FillEllipse(x, y + 2, 8, 9, Hex(0xF0C8A0));
    c.FillEllipse(x, y - 4, 9, 5, hair);
    c.FillRect(x - 4, y + 2, 2, 2, kLine);
    c.FillRect(x + 3, y + 2, 2, 2, kLine);
}

void Clock(Canvas& c, int x, int y) {
    c.FillCircle(x, y, 11, kLine);
    c.FillCircle(x, y, 10, Hex(0xF4EEDC));
    for (int k = 0; k < 12; ++k) c.Set(x + int(8 * std::cos(k * M_PI / 6)), y + int(8 * std::sin(k * M_PI / 6)), kLine);
    c.Line(x, y, x, y - 7, kLine);
    c.Line(x, y, x + 5, y + 2, kLine);
}

void Plant(Canvas& c, int x, int baseY) {
    c.FillPolygon({{x - 7.0, baseY - 12.0}, {x + 7.0, baseY - 12.0}, {x + 5.0, baseY + 0.0}, {x - 5.0, baseY + 0.0}}, Hex(0xB8603A));
    for (int k = -2; k <= 2; ++k) c.Line(x, baseY - 12, x + k * 5, baseY - 28 + std::abs(k) * 4, Hex(0x3C8A3C), 3);
}

// A board with one or more centred lines of pixel letters; its top edge at y.
void Sign(Canvas& c, int cx, int y, const std::vector<std::string>& lines, Rgb board, Rgb ink, int scale = 2) {
    int text = 0;
    for (const auto& line : lines) text = std::max(text, PixelTextWidth(line, scale));
    const int pad = 3 * scale, lineH = 7 * scale + 4, w = text + 2 * pad, h = int(lines.size()) * lineH;
    c.FillRect(cx - w / 2 - 1, y - 1, w + 2, h + 2, kLine);
    c.FillRect(cx - w / 2, y, w, h, board);
    for (size_t k = 0; k < lines.size(); ++k)
        DrawPixelText(c, cx - PixelTextWidth(lines[k], scale) / 2, y + 2 + int(k) * lineH, lines[k], scale, ink);
}

// --- the request office ----------------------------------------------------

void Office(Canvas& c, Region r, const Style& s, int v) {
    Room(c, r, s, 100 + v);
    Window(c, r.x + 232, r.y + 30, 60, 54, s);
    // Notice board with request sheets.
    int bx = r.x + 24, by = r.y + 26;
    c.FillRect(bx - 4, by - 4, 128, 88, s.wood);
    c.FillRect(bx, by, 120, 80, Hex(0xC09A68));
    c.Grain(bx, by, 120, 80, 0.2, 200 + v);
    Rng rng(300 + v);
    for (int k = 0; k < 9; ++k) {
        int px = bx + 6 + (k % 3) * 38 + rng.Int(-2, 2), py = by + 6 + (k / 3) * 24 + rng.Int(-2, 2);
        c.FillRect(px, py, 30, 20, Hex(k % 4 == 0 ? 0xF8E8B0 : 0xF4F2EA));
        for (int l = 0; l < 3; ++l) c.FillRect(px + 3, py + 5 + l * 4, 20 - l * 5, 1, Hex(0x8A8A8A));
        c.FillCircle(px + 15, py + 1, 1.6, Hex(k % 2 ? 0xD83A3A : 0x3A6AD8));
    }
    // The mission list, its map preview and the sortie selection leave the
    // wall between the list and the right-hand panels clear: room x 146..224,
    // y 31..99. The sign and the clerk stand there.
    Sign(c, r.x + 185, r.y + 36, {"REQUESTS"}, Hex(0x3A2A1A), Hex(0xF4D890), 1);
    Clock(c, r.x + 185, r.y + 66);
    Person(c, r.x + 186, r.y + 92, Hex(v == 3 ? 0x3A4A6A : 0x4A6A9A), Hex(0x5A3A22));
    Counter(c, r.x + 120, r.y + 122, 180, 46, s);
    c.FillRect(r.x + 150, r.y + 112, 24, 6, Hex(0xF4F2EA));
    c.FillRect(r.x + 152, r.y + 108, 20, 4, Hex(0xE8E4D8));
    c.FillRect(r.x + 230, r.y + 110, 4, 8, Hex(0x3A3A3A));
    c.FillRect(r.x + 226, r.y + 106, 12, 4, Hex(0xC83A3A));
    Plant(c, r.x + 20, r.y + 168);
    // Filing cabinet.
    c.FillRect(r.x + 40, r.y + 118, 30, 50, kLine);
    c.FillRect(r.x + 41, r.y + 119, 28, 48, Hex(0x8A949E));
    for (int k = 0; k < 3; ++k) {
        c.FillRect(r.x + 43, r.y + 121 + k * 16, 24, 14, Hex(0x9AA4AE));
        c.FillRect(r.x + 51, r.y + 126 + k * 16, 8, 2, kLine);
    }
}

// --- the store -------------------------------------------------------------

void Store(Canvas& c, Region r, const Style& s, int v) {
    Room(c, r, s, 400 + v);
    // The buy and sell screens cover the top, the middle (unit panel) and
    // the right top; the left wall under the list (room x 0..108, y 80..240)
    // and the right wall under the tabs (x 232..320, y 72..222) stay clear:
    // the sign hangs on the left, the shopkeeper stands on the right.
    int sx = r.x + 110, sy = r.y + 28;
    c.FillRect(sx - 3, sy - 3, 132, 118, s.wood);
    c.FillRect(sx, sy, 126, 112, Shade(s.wallBase, 0.6));
    for (int row = 0; row < 3; ++row) {
        int y = sy + 4 + row * 37;
        for (int k = 0; k < 4; ++k) {
            int model = (row * 4 + k + v * 3) % 15;
            DrawMachine(c, sx + 2 + k * 31, y, 1.0, model, (row + v) % 4, 0, 0, Livery::Player);
        }
        c.FillRect(sx - 3, y + 32, 132, 4, Shade(s.wood, 1.2));
    }
    Sign(c, r.x + 55, r.y + 82, {"MACHINE", "SHOP"}, Hex(0x2A3A5A), Hex(0xF8E080));
    // Crates and the till counter.
    for (int k = 0; k < 3; ++k) {
        int x = r.x + 16 + k * 26, y = r.y + 142 - (k == 1 ? 20 : 0);
        c.FillRect(x - 1, y - 1, 26, 26, kLine);
        c.FillRect(x, y, 24, 24, Hex(0xC0904E));
        c.Line(x, y, x + 23, y + 23, Hex(0x8A6236), 2);
        c.Line(x + 23, y, x, y + 23, Hex(0x8A6236), 2);
        c.FrameRect(x, y, 24, 24, Hex(0x8A6236), 2);
    }
    Person(c, r.x + 240, r.y + 110, Hex(0xC8503A), Hex(0x2A2A2A));
    Counter(c, r.x + 180, r.y + 136, 130, 32, s);
    c.FillRect(r.x + 196, r.y + 122, 22, 12, kLine);
    c.FillRect(r.x + 197, r.y + 123, 20, 8, Hex(0x5AD07A));
    for (int k = 0; k < 4; ++k) c.FillCircle(r.x + 268 + k * 5, r.y + 132, 2.5, Hex(0xF0C840));
}

// --- the customs -----------------------------------------------------------

void Customs(Canvas& c, Region r, const Style& s, int v) {
    Room(c, r, s, 700 + v);
    // A wall map of the land with a route.
    int mx = r.x + 120, my = r.y + 20;
    c.FillRect(mx - 4, my - 4, 128, 84, s.wood);
    c.FillRect(mx, my, 120, 76, Hex(0x5A8AC0));
    for (int j = 0; j < 76; ++j)
        for (int i = 0; i < 120; ++i)
            if (Fbm(i / 22.0, j / 22.0, 800 + v, 4) > 0.5) c.Set(mx + i, my + j, Hex(0x8AB86A));
    c.Line(mx + 20, my + 20, mx + 60, my + 40, Hex(0xD83A3A), 2);
    c.Line(mx + 60, my + 40, mx + 100, my + 56, Hex(0xD83A3A), 2);
    for (auto [px, py] : {std::pair{20, 20}, {60, 40}, {100, 56}}) c.FillRect(mx + px - 2, my + py - 2, 5, 5, Hex(0xF8F0D0));
    // Customs shows only its dialogue box, along the bottom.
    Sign(c, r.x + 60, r.y + 6, {"CUSTOMS"}, Hex(0x1A3A2A), Hex(0xF0F0E0));
    // Flags on poles.
    for (int k = 0; k < 2; ++k) {
        int fx = r.x + 22 + k * 260;
        c.FillRect(fx, r.y + 34, 3, 134, Hex(0xC8B060));
        c.FillRect(fx + 3, r.y + 36, 26, 18, kLine);
        c.FillRect(fx + 4, r.y + 37, 24, 16, Hex(k ? 0x2A5AB8 : 0xC83A3A));
        c.FillRect(fx + 4, r.y + 43, 24, 4, Hex(0xF4F0E0));
    }
    // Counter with a glass screen and an officer.
    Person(c, r.x + 90, r.y + 104, Hex(0x2E4A3A), Hex(0x3A2A1A));
    c.FillRect(r.x + 88, r.y + 98, 12, 3, Hex(0x2E4A3A));
    c.BlendRect(r.x + 56, r.y + 90, 72, 46, Hex(0xC8E8F8), 0.35);
    c.FrameRect(r.x + 56, r.y + 90, 72, 46, Hex(0x8A949E), 2);
    Counter(c, r.x + 48, r.y + 134, 88, 34, s);
    c.FillRect(r.x + 108, r.y + 124, 10, 8, Hex(0xC83A3A));
    // The gate barrier.
    c.FillRect(r.x + 180, r.y + 118, 16, 50, kLine);
    c.FillRect(r.x + 181, r.y + 119, 14, 48, Hex(0xE8E0C8));
    for (int k = 0; k < 7; ++k) c.FillRect(r.x + 196 + k * 16, r.y + 124, 16, 8, Hex(k % 2 ? 0xF4F0E8 : 0xD83A3A));
    c.FrameRect(r.x + 196, r.y + 124, 112, 8, kLine);
}

// --- the guild -------------------------------------------------------------

void Crest(Canvas& c, int cx, int cy, Rgb field, Rgb metal) {
    std::vector<std::pair<double, double>> shield{{cx - 26.0, cy - 28.0}, {cx + 26.0, cy - 28.0}, {cx + 26.0, cy + 4.0},
                                                  {cx + 0.0, cy + 30.0}, {cx - 26.0, cy + 4.0}};
    std::vector<std::pair<double, double>> rim;
    for (auto [x, y] : shield) rim.push_back({cx + (x - cx) * 1.12, cy + (y - cy) * 1.12});
    c.FillPolygon(rim, metal);
    c.FillPolygon(shield, field);
    c.Line(cx - 16, cy - 18, cx + 16, cy + 14, metal, 4);
    c.Line(cx + 16, cy - 18, cx - 16, cy + 14, metal, 4);
    c.FillCircle(cx, cy - 2, 8, metal);
    c.FillCircle(cx, cy - 2, 4, field);
}

void Banner(Canvas& c, int x, int y, int w, int h, Rgb cloth, Rgb mark) {
    c.FillRect(x - 4, y - 3, w + 8, 3, Hex(0xC8A040));
    c.FillPolygon({{x + 0.0, y + 0.0}, {x + w + 0.0, y + 0.0}, {x + w + 0.0, y + h + 0.0}, {x + w / 2.0, y + h - 10.0}, {x + 0.0, y + h + 0.0}}, cloth);
    c.FillRect(x + w / 2 - 6, y + 16, 12, 12, mark);
    c.FillRect(x + 2, y + 4, 2, h - 10, Shade(cloth, 1.2));
}

void Guild(Canvas& c, Region r, const Style& s, int v) {
    Room(c, r, s, 900 + v);
    const uint32_t cloths[4] = {0x2A4A8A, 0x8A2A2A, 0x2A6A4A, 0x4A2A7A};
    Rgb cloth = Hex(cloths[v]);
    // Pillars, banners and the crest of the defenders' guild.
    for (int k = 0; k < 2; ++k) {
        int px = r.x + 18 + k * 270;
        c.FillRect(px - 1, r.y, 18, kFloorY, kLine);
        c.FillRect(px, r.y, 16, kFloorY, Shade(s.wallBase, 1.12));
        c.FillRect(px + 11, r.y, 5, kFloorY, Shade(s.wallBase, 0.85));
        c.FillRect(px - 3, r.y + 10, 22, 5, Shade(s.wallTrim, 1.2));
    }
    Banner(c, r.x + 56, r.y + 32, 36, 100, cloth, Hex(0xE8C850));
    Banner(c, r.x + 228, r.y + 14, 36, 100, cloth, Hex(0xE8C850));
    // The exam list, its preview, the sortie selection and the greeting
    // cover all but the top left corner (room x 0..94, y 0..34): the sign
    // hangs there.
    Sign(c, r.x + 47, r.y + 8, {"GUILD"}, Hex(0x2A1E14), Hex(0xF0D070));
    Crest(c, r.x + 160, r.y + 66, cloth, Hex(0xE0B840));
    // A long table with a trophy and papers, and a master behind it.
    Person(c, r.x + 160, r.y + 114, Hex(0x5A3A6A), Hex(0xC8C8C8));
    Counter(c, r.x + 90, r.y + 148, 140, 20, s);
    c.FillRect(r.x + 196, r.y + 128, 10, 14, Hex(0xE0B840));
    c.FillEllipse(r.x + 201, r.y + 128, 9, 5, Hex(0xE0B840));
    c.FillRect(r.x + 194, r.y + 140, 14, 3, Hex(0xB88A30));
    c.FillRect(r.x + 110, r.y + 138, 20, 5, Hex(0xF4F0E6));
    for (int x : {60, 262}) {
        c.FillRect(r.x + x - 1, r.y + 136, 10, 32, Hex(0x8A8A8A));
        c.FillEllipse(r.x + x + 4, r.y + 134, 7, 6, Hex(0xF8B040));
        c.BlendEllipse(r.x + x + 4, r.y + 130, 16, 16, Hex(0xF8D080), 0.25);
    }
}

using RoomPainter = void (*)(Canvas&, Region, const Style&, int);

Canvas Facility(RoomPainter paint) {
    Canvas c(640, 480, kInk);
    for (int v = 0; v < 4; ++v) paint(c, kRooms[v], kStyles[v], v);
    return c;
}

}  // namespace

Canvas PaintOffices() { return Facility(Office); }
Canvas PaintStores() { return Facility(Store); }
Canvas PaintCustoms() { return Facility(Customs); }
Canvas PaintGuilds() { return Facility(Guild); }
