/*
 * Describes each machine as a list of simple shapes and rasterises that list into a canvas in two
 * passes. DrawMachine takes the list from MachinePieces, sorts it by height and stamps each shape
 * into a pair of buffers that hold, per pixel, the index of the topmost piece and whether its wall
 * or its face shows. The second pass runs only when both buffers are complete, because outline,
 * bevels and shadows come from comparing a pixel's owner with its neighbours' owners. PartColour
 * supplies the base colour there, so shapes and paint can be changed independently.
 */
#include "tools/assets/Machines.h"

#include <algorithm>
#include <cmath>

namespace {

// x and y are the top left corner and w and hh the size, unlike B, which takes two end points.
Piece R(Part p, int h, double x, double y, double w, double hh) { return {Shape::Rect, p, h, {x, y, w, hh}}; }
// rx and ry are radii: a centre of 16 with rx 6 spans x 10 to 22.
Piece E(Part p, int h, double cx, double cy, double rx, double ry) { return {Shape::Ellipse, p, h, {cx, cy, rx, ry}}; }
Piece P(Part p, int h, std::vector<double> pts) { return {Shape::Polygon, p, h, std::move(pts)}; }
Piece B(Part p, int h, double x0, double y0, double x1, double y1, double w) {
    return {Shape::Bar, p, h, {x0, y0, x1, y1, w}};
}

using Pieces = std::vector<Piece>;
constexpr Part kBody = Part::Body, kDark = Part::BodyDark, kAccent = Part::Accent, kMetal = Part::Metal,
               kTrack = Part::Track, kGlass = Part::Glass, kGlow = Part::Glow;

// Order within a list matters between pieces of equal height: the later one covers the earlier. A
// number without its own case, 14 included, gets the list under default.
Pieces Model(int model) {
    switch (model) {
    case 0:  // ブライラ: the all-round tank
        return {R(kTrack, 0, 5, 5, 5, 22), R(kTrack, 0, 22, 5, 5, 22), R(kBody, 1, 8, 6, 16, 20),
                R(kDark, 1, 9, 22, 14, 3), E(kBody, 2, 16, 14, 6, 6), B(kMetal, 3, 16, 16, 16, 30, 2.4),
                E(kGlass, 3, 14, 12, 1.6, 1.6)};
    case 1:  // ドルトムント: squat, two short heavy guns
        return {R(kTrack, 0, 3, 7, 6, 19), R(kTrack, 0, 23, 7, 6, 19), R(kBody, 1, 6, 8, 20, 17),
                R(kBody, 2, 9, 9, 14, 12), B(kMetal, 3, 12.5, 18, 12.5, 27, 3.2), B(kMetal, 3, 19.5, 18, 19.5, 27, 3.2),
                R(kDark, 3, 12, 10, 8, 4), R(kGlass, 3, 14, 11, 4, 2)};
    case 2:  // マナーマ: angular stealth gun with a very long barrel
        // The dark plate is 2 units wider on each side than the body above it, x 5 to 27 against 7
        // to 25, so a dark rim stays visible.
        return {P(kDark, 0, {16, 3, 27, 12, 24, 22, 8, 22, 5, 12}), P(kBody, 1, {16, 5, 25, 12, 22, 20, 10, 20, 7, 12}),
                P(kAccent, 2, {16, 8, 19, 13, 16, 16, 13, 13}), B(kMetal, 2, 16, 14, 16, 31, 1.8),
                R(kMetal, 2, 14.5, 28, 3, 2)};
    case 3:  // メサ: commander walker with a dome and antenna
        return {R(kTrack, 0, 7, 20, 5, 7), R(kTrack, 0, 20, 20, 5, 7),
                P(kBody, 1, {16, 6, 24, 10, 24, 20, 16, 24, 8, 20, 8, 10}), E(kGlass, 2, 16, 15, 4.5, 4.5),
                B(kMetal, 3, 22, 10, 27, 3, 1.2), E(kAccent, 3, 27, 3, 1.5, 1.5), B(kMetal, 2, 11, 20, 11, 28, 1.6)};
    case 4:  // ファーゴ: arrow-nosed hover with twin rails
        return {P(kDark, 0, {16, 30, 27, 10, 24, 4, 8, 4, 5, 10}), P(kBody, 1, {16, 27, 24, 10, 22, 6, 10, 6, 8, 10}),
                B(kMetal, 2, 13, 10, 13, 30, 1.6), B(kMetal, 2, 19, 10, 19, 30, 1.6), E(kGlass, 2, 16, 10, 2.5, 3),
                R(kGlow, 1, 10, 3, 3, 2), R(kGlow, 1, 19, 3, 3, 2)};
    case 5:  // ダブリン: two-legged mech with an arm gun
        return {E(kTrack, 0, 11, 23, 3, 5), E(kTrack, 0, 21, 23, 3, 5), R(kBody, 2, 10, 9, 12, 12),
                E(kDark, 2, 8, 13, 3.5, 4), E(kDark, 2, 24, 13, 3.5, 4), B(kMetal, 3, 24, 14, 24, 28, 2.4),
                R(kGlass, 3, 13, 16, 6, 3), R(kAccent, 3, 14, 10, 4, 2)};
    case 6:  // ケルン: heavy armour, coil gun and a front shield
        return {R(kTrack, 0, 4, 6, 6, 20), R(kTrack, 0, 22, 6, 6, 20), E(kBody, 1, 16, 14, 11, 10),
                P(kDark, 2, {7, 21, 25, 21, 23, 26, 9, 26}), E(kDark, 2, 16, 13, 5, 5), B(kMetal, 3, 16, 14, 16, 29, 2),
                R(kAccent, 3, 13.5, 19, 5, 1.4), R(kAccent, 3, 13.5, 22, 5, 1.4), R(kAccent, 3, 13.5, 25, 5, 1.4)};
    case 7:  // ベローナ: missile carrier with a launcher pod
        return {E(kTrack, 0, 8, 8, 3, 3.5), E(kTrack, 0, 24, 8, 3, 3.5), E(kTrack, 0, 8, 24, 3, 3.5),
                E(kTrack, 0, 24, 24, 3, 3.5), R(kBody, 1, 8, 4, 16, 25), R(kDark, 2, 9, 5, 14, 14),
                E(kAccent, 3, 12.5, 8.5, 2, 2), E(kAccent, 3, 19.5, 8.5, 2, 2), E(kAccent, 3, 12.5, 15, 2, 2),
                E(kAccent, 3, 19.5, 15, 2, 2), R(kGlass, 2, 11, 23, 10, 3)};
    case 8:  // デリー: delta-winged hover
        return {P(kDark, 0, {16, 31, 30, 12, 27, 9, 5, 9, 2, 12}), P(kBody, 1, {16, 28, 27, 12, 16, 8, 5, 12}),
                E(kGlass, 2, 16, 17, 2.5, 4), B(kMetal, 2, 8, 12, 8, 22, 1.4), B(kMetal, 2, 24, 12, 24, 22, 1.4),
                R(kGlow, 1, 12, 7, 8, 2)};
    case 9:  // ゾーリンゲン: fast buggy with a gatling
        // The three barrels are 1 unit wide with centres 1.5 apart, which leaves half a unit
        // between them.
        return {R(kTrack, 0, 5, 6, 5, 7), R(kTrack, 0, 22, 6, 5, 7), R(kTrack, 0, 5, 19, 5, 7),
                R(kTrack, 0, 22, 19, 5, 7), P(kBody, 1, {11, 4, 21, 4, 23, 24, 9, 24}), E(kDark, 2, 16, 13, 4, 4),
                B(kMetal, 3, 14.5, 15, 14.5, 29, 1), B(kMetal, 3, 16, 15, 16, 30, 1), B(kMetal, 3, 17.5, 15, 17.5, 29, 1),
                R(kAccent, 2, 11, 6, 10, 2)};
    case 10:  // ボルドー: six-legged mine layer
        return {B(kTrack, 0, 9, 10, 3, 6, 2), B(kTrack, 0, 23, 10, 29, 6, 2), B(kTrack, 0, 8, 16, 2, 17, 2),
                B(kTrack, 0, 24, 16, 30, 17, 2), B(kTrack, 0, 9, 22, 4, 27, 2), B(kTrack, 0, 23, 22, 28, 27, 2),
                E(kBody, 1, 16, 16, 9, 10), E(kDark, 2, 16, 13, 6, 6), E(kAccent, 3, 16, 13, 3, 3),
                R(kGlass, 2, 13, 22, 6, 2)};
    case 11:  // ヘラド: gunship with a big rotor
        // The rotor blades are at height 4, so they cross over the hull, glass and guns at heights
        // 1 to 3.
        return {B(kBody, 1, 16, 18, 16, 2, 2.4), R(kDark, 1, 12, 2, 8, 2), E(kBody, 2, 16, 20, 6, 8),
                E(kGlass, 3, 16, 24, 3.5, 3), B(kMetal, 2, 11, 22, 11, 30, 1.4), B(kMetal, 2, 21, 22, 21, 30, 1.4),
                B(kDark, 4, 3, 7, 29, 27, 1.4), B(kDark, 4, 29, 7, 3, 27, 1.4), E(kAccent, 4, 16, 17, 1.8, 1.8)};
    case 12:  // グラスゴー: jammer truck with a dish
        return {R(kTrack, 0, 6, 5, 4, 23), R(kTrack, 0, 22, 5, 4, 23), R(kBody, 1, 8, 4, 16, 25),
                R(kGlass, 2, 10, 24, 12, 3), E(kMetal, 2, 16, 13, 7.5, 7.5), E(kDark, 3, 16, 13, 5.5, 5.5),
                B(kAccent, 4, 16, 13, 16, 6, 1.2), E(kGlow, 4, 16, 13, 1.6, 1.6)};
    case 13:  // サルゴーダ: small four-rotor drone
        return {B(kDark, 1, 9, 9, 23, 23, 2), B(kDark, 1, 23, 9, 9, 23, 2), E(kDark, 2, 8, 8, 4.5, 4.5),
                E(kDark, 2, 24, 8, 4.5, 4.5), E(kDark, 2, 8, 24, 4.5, 4.5), E(kDark, 2, 24, 24, 4.5, 4.5),
                E(kMetal, 3, 8, 8, 1.5, 1.5), E(kMetal, 3, 24, 8, 1.5, 1.5), E(kMetal, 3, 8, 24, 1.5, 1.5),
                E(kMetal, 3, 24, 24, 1.5, 1.5), E(kBody, 2, 16, 16, 5, 5), E(kGlass, 3, 16, 18, 2, 2), B(kMetal, 2, 16, 19, 16, 26, 1.4)};
    default:  // ラングドック: six-wheeled command vehicle with antennas
        return {R(kTrack, 0, 4, 4, 4, 6), R(kTrack, 0, 24, 4, 4, 6), R(kTrack, 0, 4, 13, 4, 6), R(kTrack, 0, 24, 13, 4, 6),
                R(kTrack, 0, 4, 22, 4, 6), R(kTrack, 0, 24, 22, 4, 6), R(kBody, 1, 7, 3, 18, 27),
                R(kDark, 2, 9, 6, 14, 13), E(kGlass, 2, 16, 24, 6, 2.5), B(kMetal, 3, 11, 9, 8, 0, 1),
                B(kMetal, 3, 21, 9, 24, 0, 1), E(kAccent, 3, 16, 12, 3.5, 3.5), R(kAccent, 3, 10, 16, 12, 1.5)};
    }
}

}  // namespace

std::vector<Piece> MachinePieces(int model, int grade) {
    Pieces p = Model(model);
    // Grade III-kai machines carry gold horns; the grades differ in paint.
    if (grade == 3) {
        // The horns mirror each other about x = 16 (3 and 29, 1 and 31, 6 and 26). Height 4 and
        // the last place in the list put them on top of everything else.
        p.push_back(P(kGlow, 4, {3, 14, 1, 8, 6, 12}));
        p.push_back(P(kGlow, 4, {29, 14, 31, 8, 26, 12}));
    }
    return p;
}

// grade indexes the four-entry tables directly, so it must be 0 to 3; there is no range check.
Rgb PartColour(Part part, int grade, Livery livery) {
    if (livery == Livery::Enemy) {
        // Charcoal, night blue, black and oxblood hulls, all trimmed in red,
        // with red sensors; grade III-kai keeps its gold horns.
        static const uint32_t body[4] = {0x46464E, 0x2A3A52, 0x303034, 0x3C1618};
        static const uint32_t dark[4] = {0x26262C, 0x18222E, 0x1C1C20, 0x220A0C};
        static const uint32_t accent[4] = {0xE0302C, 0xF04C3C, 0xD02424, 0xF06040};
        switch (part) {
        case Part::Body: return Hex(body[grade]);
        case Part::BodyDark: return Hex(dark[grade]);
        case Part::Accent: return Hex(accent[grade]);
        case Part::Metal: return Hex(0x5A5C64);
        case Part::Track: return Hex(0x222226);
        case Part::Glass: return Hex(0xFF3C2C);
        case Part::Glow: return Hex(grade == 3 ? 0xF4CC40 : 0xFF5030);
        }
        // The switch returns for each enumerator, so this is reached only with a value outside the
        // enum.
        return kInk;
    }
    // Light steel, blue, gunmetal and crimson: each stands out on grass,
    // sand, snow and pavement alike.
    static const uint32_t body[4] = {0xB8BCC4, 0x4A7CB4, 0x5C626C, 0xB0282E};
    static const uint32_t dark[4] = {0x7E848E, 0x2E5684, 0x3A3E46, 0x5E1418};
    static const uint32_t accent[4] = {0xF08A30, 0xE8EEF6, 0xF0D040, 0xF4CC40};
    switch (part) {
    case Part::Body: return Hex(body[grade]);
    case Part::BodyDark: return Hex(dark[grade]);
    case Part::Accent: return Hex(accent[grade]);
    case Part::Metal: return Hex(grade == 3 ? 0x4C4C54 : 0x8C9098);
    case Part::Track: return Hex(0x3A3A40);
    case Part::Glass: return Hex(grade == 3 ? 0xFF7040 : 0x70D8F0);
    case Part::Glow: return Hex(grade == 3 ? 0xF4CC40 : 0xFFB040);
    }
    return kInk;
}

namespace {

// Turns a design point around the square's centre for a facing.
std::pair<double, double> Turn(double u, double v, int facing) {
    // Offsets are taken from the centre (16, 16), with y growing downwards. A gun tip at (16, 30)
    // has du 0 and dv 14, so it lands at (2, 16) for facing 1, (30, 16) for facing 2 and (16, 2)
    // for facing 3.
    double du = u - 16, dv = v - 16;
    switch (facing) {
    case 1: return {16 - dv, 16 + du};  // front to the left
    case 2: return {16 + dv, 16 - du};  // front to the right
    // This is a vertical mirror, not a half turn: x is kept, so an antenna on the right of the
    // drawing stays on the right.
    case 3: return {u, 32 - v};        // front up
    default: return {u, v};
    }
}

}  // namespace

void DrawMachine(Canvas& out, int x0, int y0, double scale, int model, int grade, int facing, double lift,
                 Livery livery) {
    const int size = int(std::lround(32 * scale));
    // First pass: which piece covers each pixel (a label canvas), and at what level.
    std::vector<int> owner(size_t(size) * size, -1);
    // Written together with owner, so a later piece also replaces the wall flag of whatever it
    // covers.
    std::vector<int> side(size_t(size) * size, 0);  // 1 = a raised piece's side wall
    Pieces pieces = MachinePieces(model, grade);
    // Lower pieces must be stamped first, since later stamps overwrite earlier ones. The sort has
    // to be stable to keep the list order between equal heights.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.height < b.height; });
    const double squash = lift > 0 ? 0.78 : 1.0;  // tilt for the three-quarter view
    // Shifts the drawing down: half the height lost to the squash keeps it centred, and 4 * lift
    // makes room for raised pieces. With scale 4 and lift 2 that is 8 + 14.08 = 22.08 pixels.
    const double top = lift > 0 ? 4 * lift + (1 - squash) * 16 * scale : 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& pc = pieces[k];
        // The + 1 gives even a piece at height 0 one step of thickness in the raised view.
        double raise = lift * (pc.height + 1);
        // The piece is rasterised once at its raised place; its side wall is
        // the same shape repeated one pixel lower per layer down to the ground.
        const int layers = lift > 0 ? int(raise) : 0;
        // Each piece needs a fresh mask, because the copy loop below takes every `on` pixel in it
        // as part of this piece.
        Canvas mask(size, size, kWhite);
        auto map = [&](double u, double v) {
            auto [tu, tv] = Turn(u, v, facing);
            // Adding layers places the mask at the foot of the wall; the copy loop then moves it
            // up by 0 to layers pixels, ending at the raised place. Flat drawings have top, raise
            // and layers all 0.
            return std::pair<double, double>{tu * scale, tv * scale * squash + top - raise + layers};
        };
        const Rgb on{0, 0, 0};
        switch (pc.shape) {
        case Shape::Rect: {
            // All four corners go through map, so a quarter turn exchanges width and height
            // without a special case.
            auto a = map(pc.v[0], pc.v[1]), b = map(pc.v[0] + pc.v[2], pc.v[1]);
            auto c = map(pc.v[0] + pc.v[2], pc.v[1] + pc.v[3]), d = map(pc.v[0], pc.v[1] + pc.v[3]);
            mask.FillPolygon({a, b, c, d}, on);
            break;
        }
        case Shape::Ellipse: {
            auto c = map(pc.v[0], pc.v[1]);
            // map only moves the centre, so quarter turns have to exchange the radii here. The
            // squash is applied after that, as it always acts on the vertical radius on screen.
            bool swap = facing == 1 || facing == 2;
            double rx = (swap ? pc.v[3] : pc.v[2]) * scale, ry = (swap ? pc.v[2] : pc.v[3]) * scale * squash;
            mask.FillEllipse(c.first, c.second, rx, ry, on);
            break;
        }
        case Shape::Polygon: {
            std::vector<std::pair<double, double>> pts;
            // The condition i + 1 < size skips an unpaired last value and also copes with an empty
            // list.
            for (size_t i = 0; i + 1 < pc.v.size(); i += 2) pts.push_back(map(pc.v[i], pc.v[i + 1]));
            mask.FillPolygon(pts, on);
            break;
        }
        case Shape::Bar: {
            auto a = map(pc.v[0], pc.v[1]), b = map(pc.v[2], pc.v[3]);
            double dx = b.first - a.first, dy = b.second - a.second, len = std::hypot(dx, dy);
            // A bar without length has no direction to build a normal from; leaving the mask empty
            // avoids dividing by zero, and the piece draws nothing.
            if (len <= 0) break;
            // (nx, ny) is the normal scaled to half the width. It is built from mapped points, so
            // the tilt shortens a bar but does not thin it.
            double w = pc.v[4] * scale / 2, nx = -dy / len * w, ny = dx / len * w;
            mask.FillPolygon({{a.first + nx, a.second + ny}, {b.first + nx, b.second + ny},
                              {b.first - nx, b.second - ny}, {a.first - nx, a.second - ny}},
                             on);
            break;
        }
        }
        // Runs from the ground up, so the face at layer 0 is written last and covers the walls.
        // With lift 2 and height 1, raise is 4 and five copies are made with shifts 0 to 4; only
        // the last is marked as face. With lift 0 there is a single copy, the face.
        for (int layer = layers; layer >= 0; --layer) {
            int shift = layers - layer;  // 0 for the lowest layer, `layers` for the top face
            for (int j = 0; j < size; ++j)
                for (int i = 0; i < size; ++i)
                    if (mask.Get(i, j) == on && j - shift >= 0) {
                        owner[size_t(j - shift) * size + i] = int(k);
                        side[size_t(j - shift) * size + i] = layer > 0 ? 1 : 0;
                    }
        }
    }
    // Second pass: colour with a light from the upper left and an outline.
    auto at = [&](int i, int j) { return (i < 0 || j < 0 || i >= size || j >= size) ? -1 : owner[size_t(j) * size + i]; };
    // Bevel width in pixels: 1 at scale 1, 3 at scale 4.
    const int bevel = std::max(1, int(scale * 0.75));
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            int o = at(i, j);
            if (o < 0) {
                // The outline lies on uncovered pixels just outside the shape. Diagonal neighbours
                // do not count, which keeps it thin at corners.
                bool edge = at(i - 1, j) >= 0 || at(i + 1, j) >= 0 || at(i, j - 1) >= 0 || at(i, j + 1) >= 0;
                if (edge) out.Set(x0 + i, y0 + j, Hex(livery == Livery::Enemy ? 0xC01C1C : 0x181818));
                continue;
            }
            Rgb c = PartColour(pieces[size_t(o)].part, grade, livery);
            // Walls get one flat dark tone and skip the bevel, gradient and rivets, which belong
            // to the upper face.
            if (side[size_t(j) * size + i]) {
                c = Shade(c, 0.62);
            } else {
                bool lit = false, shade = false;
                // Any change of owner counts as an edge, so pieces are bevelled against each other
                // as well as against the background.
                for (int b = 1; b <= bevel; ++b) {
                    if (at(i - b, j) != o || at(i, j - b) != o) lit = true;
                    if (at(i + b, j) != o || at(i, j + b) != o) shade = true;
                }
                // A pixel near both kinds of edge, as on a barrel one pixel wide, keeps its plain
                // colour.
                if (lit && !shade) c = Shade(c, 1.28);
                else if (shade && !lit) c = Shade(c, 0.78);
                if (scale > 2) {
                    // A vertical gradient over the whole drawing: 1.06 at the top row, 1.0 halfway
                    // and about 0.94 at the bottom.
                    c = Shade(c, 1.06 - 0.12 * j / size);
                    // Large drawings get rivets on the armour, away from the edges.
                    Part part = pieces[size_t(o)].part;
                    // The rivet grid is fixed to the drawing, not to the piece. At scale 4 a cell
                    // is 12 pixels: the dark dot falls where i and j are 6 modulo 12, its
                    // highlight one pixel up and left at 5. The inner test asks for the same owner
                    // 6 pixels away on all four sides.
                    int cell = int(scale * 3);
                    bool armour = part == Part::Body || part == Part::BodyDark;
                    bool inner = !lit && !shade && at(i - cell / 2, j) == o && at(i + cell / 2, j) == o &&
                                 at(i, j - cell / 2) == o && at(i, j + cell / 2) == o;
                    if (armour && inner && i % cell == cell / 2 && j % cell == cell / 2) c = Shade(c, 0.7);
                    if (armour && inner && i % cell == cell / 2 - 1 && j % cell == cell / 2 - 1) c = Shade(c, 1.3);
                }
            }
            // A higher piece to the left casts a one-pixel shadow here, matching the light from
            // the upper left; it applies to walls too.
            if (at(i - 1, j) != o && at(i - 1, j) >= 0 && pieces[size_t(at(i - 1, j))].height > pieces[size_t(o)].height)
                c = Shade(c, 0.7);
            // Keeps covered pixels distinct from a kWhite background.
            if (c == kWhite) c = Rgb{250, 250, 250};
            out.Set(x0 + i, y0 + j, c);
        }
}
