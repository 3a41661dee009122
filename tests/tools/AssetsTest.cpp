// Runs karsolde-assets twice and checks the data folder it writes: every
// file the game names, the sheet sizes and layouts the game relies on, the
// audio headers, and that two runs write the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/CityTable.h"
#include "platform/render/Framebuffer.h"
#include "platform/Platform.h"
#include "tests/tools/GeneratedAssets.h"

namespace {


// Equality compares all three channels, so White and the count of pure black match exact colours:
// 255, 255, 254 is not white.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A decoded 24-bit bitmap.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    // px.at throws when the index passes the end, but an x beyond w reads from the next row
    // without an error, so x must stay below w.
    Rgb At(int x, int y) const { return px.at(size_t(y) * w + x); }
    bool White(int x, int y) const { return At(x, y) == Rgb{255, 255, 255}; }
};

// Reads the headers by hand, apart from the game's own loader. Mismatches are reported through
// EXPECT, so the calling test fails but goes on; a file of the wrong length gives an empty
// picture.
Picture Load(const fs::path& p) {
    Bytes b = ReadFileBytes(p);
    Picture pic;
    EXPECT_GE(b.size(), 54u) << p;
    if (b.size() < 54) return pic;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(LE(b, 2, 4), b.size()) << p;
    EXPECT_EQ(LE(b, 14, 4), 40u) << p;
    EXPECT_EQ(LE(b, 28, 2), 24u) << p;
    EXPECT_EQ(LE(b, 30, 4), 0u) << p;
    pic.w = int(LE(b, 18, 4));
    pic.h = int(LE(b, 22, 4));
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and fills 16, a width
    // of 640 fills 1920 as it is.
    size_t row = (size_t(pic.w) * 3 + 3) & ~size_t(3), off = LE(b, 10, 4);
    EXPECT_EQ(off + row * pic.h, b.size()) << p;
    // EXPECT does not stop here, and the loop below would read past a short file.
    if (off + row * pic.h != b.size()) return Picture{};
    pic.px.resize(size_t(pic.w) * pic.h);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            // The file holds the bottom row first and each pixel as blue, green, red: with h =
            // 480, y = 0 reads stored row 479.
            size_t at = off + size_t(pic.h - 1 - y) * row + size_t(x) * 3;
            pic.px[size_t(y) * pic.w + x] = {b[at + 2], b[at + 1], b[at]};
        }
    return pic;
}

struct Sheet {
    const char* file;
    int w, h;
};

// The folder test takes a bitmap not listed here for a stray file. Icon sheets are 5 x 12 cells of
// 32 x 32, so 160 x 384; meka1.bmp has 5 x 12 cells of 140 x 180.
const Sheet kPictures[] = {
    {"map.bmp", 640, 480},      {"mapmeka1.bmp", 160, 384}, {"mapmeka2.bmp", 160, 384},
    {"mapmeka3.bmp", 160, 384}, {"mapmeka4.bmp", 160, 384}, {"mapenemy1.bmp", 160, 384},
    {"mapenemy2.bmp", 160, 384}, {"mapenemy3.bmp", 160, 384}, {"mapenemy4.bmp", 160, 384},
    {"meka1.bmp", 700, 2160},
    {"town.bmp", 96, 64},       {"townBack.bmp", 640, 720}, {"requestOffice.bmp", 640, 480},
    {"store.bmp", 640, 480},    {"customs.bmp", 640, 480},  {"guild.bmp", 640, 480},
    {"WorldMap.bmp", 640, 480}, {"title.bmp", 640, 480},
};

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.insert(fs::relative(e.path(), root).string());
    return names;
}

// Mean absolute channel difference of two equal-sized regions.
double RegionDifference(const Picture& a, int ax, int ay, const Picture& b, int bx, int by, int w, int h) {
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb p = a.At(ax + x, ay + y), q = b.At(bx + x, by + y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * w * h);
}

}  // namespace

// --- the folder as a whole ---------------------------------------------------

TEST(SlowAssetsTest, WritesEveryFileTheGameNamesAndNothingElse) {
    std::set<std::string> expected;
    for (const Sheet& s : kPictures) expected.insert(std::string("bmp/") + s.file);
    for (const char* m : kMidi) expected.insert(std::string("mid/") + m);
    for (const char* o : kOgg) expected.insert(std::string("mid/") + o);
    for (const char* w : kWav) expected.insert(std::string("wav/") + w);
    EXPECT_EQ(FilesUnder(Generated().first), expected);
    for (const auto& name : expected) EXPECT_GT(fs::file_size(Generated().first / name), 0u) << name;
}

TEST(SlowAssetsTest, TwoRunsWriteTheSameBytes) {
    const Output& out = Generated();
    auto names = FilesUnder(out.first);
    ASSERT_EQ(names, FilesUnder(out.second));
    for (const auto& name : names)
        EXPECT_TRUE(ReadFileBytes(out.first / name) == ReadFileBytes(out.second / name)) << name;
}

TEST(SlowAssetsTest, RefusesBadArgumentsAndUnwritableFolders) {
    EXPECT_EQ(RunGenerator(""), 2);
    EXPECT_EQ(RunGenerator("a b"), 2);
    // A plain file stands where the parent folder should be, which stops even root, whom
    // permission bits would not. The temporary stream closes the file before the generator starts.
    std::ofstream("not-a-folder") << "x";
    EXPECT_NE(RunGenerator("not-a-folder/data"), 0);
    // A folder that is there already is left as it is.
    fs::create_directories("existing");
    std::ofstream("existing/mine.txt") << "mine";
    EXPECT_EQ(RunGenerator("existing"), 1);
    EXPECT_EQ(FilesUnder("existing"), std::set<std::string>{"mine.txt"});
}

// A full disk: with the file size limit at 32 KiB every picture fails to
// write (SIGXFSZ ignored, so the write reports EFBIG as a full disk reports
// ENOSPC). The run says so, fails, and leaves no folder behind.
TEST(SlowAssetsTest, AFailedWriteLeavesNoFolderAndIsNotReportedAsWritten) {
    // Leftovers of an earlier run would make the is_empty check at the end fail.
    fs::remove_all("full-disk");
    // The ignored signal and the limit both survive exec, so they hold for the generator, whose
    // exit code becomes the shell's.
    std::string command = "trap '' XFSZ; ulimit -f 64; exec " + Generator().string() +
                          " full-disk/data > full-disk.out 2> full-disk.err";
    // The parent is made beforehand and the output files lie outside it, so whatever is_empty
    // finds came from the generator.
    fs::create_directories("full-disk");
    int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    Bytes out = ReadFileBytes("full-disk.out"), err = ReadFileBytes("full-disk.err");
    EXPECT_EQ(std::string(out.begin(), out.end()).find("wrote"), std::string::npos);
    EXPECT_NE(std::string(err.begin(), err.end()).find("cannot write"), std::string::npos);
    EXPECT_TRUE(fs::is_empty("full-disk")) << "a half-written folder was left behind";
}

// --- pictures ------------------------------------------------------------------

TEST(SlowAssetsTest, PicturesAreUncompressed24BitSheetsOfTheRightSize) {
    for (const Sheet& s : kPictures) {
        Picture p = Load(Bmp(s.file));
        EXPECT_EQ(p.w, s.w) << s.file;
        EXPECT_EQ(p.h, s.h) << s.file;
    }
}

// The game's own loader reads every picture; with white as the transparent
// colour, the sprite sheets' backgrounds vanish and their drawings stay.
TEST(SlowAssetsTest, TheGameLoadsEveryPictureAndSeesWhiteAsTransparent) {
    framebuffer::Reset();
    SetTransparentColor(0, 0, 0);
    for (const Sheet& s : kPictures) {
        int image = LoadImageFile(Bmp(s.file).c_str());
        ASSERT_GE(image, 0) << s.file;
        int w = 0, h = 0;
        ASSERT_TRUE(framebuffer::ImageSize(image, w, h)) << s.file;
        EXPECT_EQ(w, s.w) << s.file;
        EXPECT_EQ(h, s.h) << s.file;
    }
    SetTransparentColor(255, 255, 255);
    const uint32_t transparent = 0xFF000000;
    struct Probe {
        const char* file;
        int midX, midY;  // the middle of the first cell
    };
    for (const Probe& p : {Probe{"mapmeka1.bmp", 16, 16}, Probe{"meka1.bmp", 70, 90}, Probe{"town.bmp", 16, 20}}) {
        int image = LoadImageFile(Bmp(p.file).c_str());
        ASSERT_GE(image, 0) << p.file;
        // A corner of the sheet must be background and the middle of the first cell drawing:
        // either check alone would pass for a sheet wholly blank or wholly filled.
        EXPECT_EQ(framebuffer::ReadPixel(image, 0, 0), transparent) << p.file;
        EXPECT_NE(framebuffer::ReadPixel(image, p.midX, p.midY), transparent) << p.file;
    }
    SetTransparentColor(0, 0, 0);
    framebuffer::Release();
}

// Pure black is the game's transparent colour until a screen chooses white.
TEST(SlowAssetsTest, NoPictureUsesPureBlack) {
    for (const Sheet& s : kPictures) {
        Picture p = Load(Bmp(s.file));
        EXPECT_EQ(std::count(p.px.begin(), p.px.end(), Rgb{0, 0, 0}), 0) << s.file;
    }
}

TEST(SlowAssetsTest, SpriteSheetsDrawEveryCellOnWhite) {
    struct Grid {
        const char* file;
        int cellW, cellH, columns, rows;
    };
    const Grid grids[] = {{"mapmeka1.bmp", 32, 32, 5, 12}, {"mapmeka2.bmp", 32, 32, 5, 12},
                          {"mapmeka3.bmp", 32, 32, 5, 12}, {"mapmeka4.bmp", 32, 32, 5, 12},
                          {"mapenemy1.bmp", 32, 32, 5, 12}, {"mapenemy2.bmp", 32, 32, 5, 12},
                          {"mapenemy3.bmp", 32, 32, 5, 12}, {"mapenemy4.bmp", 32, 32, 5, 12},
                          {"meka1.bmp", 140, 180, 5, 12},  {"town.bmp", 32, 32, 3, 2}};
    for (const Grid& g : grids) {
        Picture p = Load(Bmp(g.file));
        // A wrong width would make At read neighbouring rows without any error.
        ASSERT_EQ(p.w, g.cellW * g.columns) << g.file;
        for (int row = 0; row < g.rows; ++row)
            for (int col = 0; col < g.columns; ++col) {
                int x0 = col * g.cellW, y0 = row * g.cellH, drawn = 0;
                for (int y = 0; y < g.cellH; ++y)
                    for (int x = 0; x < g.cellW; ++x) drawn += !p.White(x0 + x, y0 + y);
                EXPECT_TRUE(p.White(x0, y0) && p.White(x0 + g.cellW - 1, y0 + g.cellH - 1))
                    << g.file << " cell " << col << "," << row << " has no white background";
                // A 32 x 32 cell must have 171 to 920 painted pixels of its 1024: whole-number
                // division gives the bounds 170 and 921, both excluded.
                EXPECT_GT(drawn, g.cellW * g.cellH / 6) << g.file << " cell " << col << "," << row << " is nearly empty";
                EXPECT_LT(drawn, g.cellW * g.cellH * 9 / 10) << g.file << " cell " << col << "," << row << " is not cut out";
            }
    }
}

// The icon of model m, grade g sits at (32 * (m % 5), 32 * ((m / 5) * 4 + g)).
TEST(SlowAssetsTest, IconsTellModelsGradesAndFacingsApart) {
    Picture sheets[4];
    for (int f = 0; f < 4; ++f) sheets[f] = Load(Bmp("mapmeka" + std::to_string(f + 1) + ".bmp"));
    // Five models to a band, four rows to a band: model 7, grade 2 sits at x = 32 * 2 = 64, y = 32
    // * (4 + 2) = 192.
    auto cellX = [](int model) { return 32 * (model % 5); };
    auto cellY = [](int model, int grade) { return 32 * ((model / 5) * 4 + grade); };
    // Mean channel difference over the pixels either icon covers.
    auto PaintDifference = [](const Picture& p, int ax, int ay, int bx, int by) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Background common to both icons would dilute the mean. Two blank cells leave n
                // at 0 and give 0, which fails the check on grades.
                if (p.White(ax + x, ay + y) && p.White(bx + x, by + y)) continue;
                Rgb a = p.At(ax + x, ay + y), b = p.At(bx + x, by + y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++n;
            }
        return n ? sum / (3.0 * n) : 0.0;
    };
    // Counts pixels painted in one cell and white in the other, so a mere repaint gives 0.
    auto silhouetteDifference = [&](const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
        int d = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) d += a.White(ax + x, ay + y) != b.White(bx + x, by + y);
        return d;
    };
    for (int m = 0; m < 15; ++m)
        for (int n = m + 1; n < 15; ++n)
            EXPECT_GE(silhouetteDifference(sheets[0], cellX(m), cellY(m, 0), sheets[0], cellX(n), cellY(n, 0)), 40)
                << "models " << m << " and " << n << " look alike";
    for (int m = 0; m < 15; ++m) {
        // Grades are compared by paint, so a change of colour is enough to tell them apart.
        for (int g = 0; g < 4; ++g)
            for (int h = g + 1; h < 4; ++h)
                EXPECT_GT(PaintDifference(sheets[0], cellX(m), cellY(m, g), cellX(m), cellY(m, h)), 10)
                    << "model " << m << " grades " << g << " and " << h << " look alike";
        // File names count facings from 1 and f from 0, so f = 1 is mapmeka2.bmp.
        for (int f = 1; f < 4; ++f)
            EXPECT_GE(silhouetteDifference(sheets[0], cellX(m), cellY(m, 0), sheets[f], cellX(m), cellY(m, 0)), 16)
                << "model " << m << " facing " << f << " is not turned";
    }
}

// The enemies are the player's machines in another livery: every cell of
// every facing has the same outline shape as the player's, so the game cuts
// both sheets alike, but its paint differs clearly and its outline is red
// where the player's is near black.
TEST(SlowAssetsTest, EnemiesWearALiveryOfTheirOwn) {
    for (int f = 1; f <= 4; ++f) {
        const Picture player = Load(Bmp("mapmeka" + std::to_string(f) + ".bmp"));
        const Picture enemy = Load(Bmp("mapenemy" + std::to_string(f) + ".bmp"));
        ASSERT_EQ(enemy.w, player.w);
        ASSERT_EQ(enemy.h, player.h);
        for (int cy = 0; cy < player.h; cy += 32)
            for (int cx = 0; cx < player.w; cx += 32) {
                // Counted anew for each cell, so one wrong cell cannot hide in the average of the
                // sheet.
                int covered = 0, outline = 0, redOutline = 0, shapeDiffers = 0;
                double paint = 0;
                for (int y = cy; y < cy + 32; ++y)
                    for (int x = cx; x < cx + 32; ++x) {
                        shapeDiffers += player.White(x, y) != enemy.White(x, y);
                        // The shape is compared before this skip, so a pixel painted only in the
                        // player's icon counts too; paint and outline cover the enemy's pixels.
                        if (enemy.White(x, y)) continue;
                        Rgb p = player.At(x, y), e = enemy.At(x, y);
                        paint += std::abs(p.r - e.r) + std::abs(p.g - e.g) + std::abs(p.b - e.b);
                        ++covered;
                        // An outline pixel has a white neighbour above, below, left or right. The
                        // bounds stay inside the cell, so the drawing next door plays no part.
                        const bool edge = (x > cx && enemy.White(x - 1, y)) || (x + 1 < cx + 32 && enemy.White(x + 1, y)) ||
                                          (y > cy && enemy.White(x, y - 1)) || (y + 1 < cy + 32 && enemy.White(x, y + 1));
                        if (!edge) continue;
                        ++outline;
                        redOutline += e.r >= 150 && e.g < 80 && e.b < 80;
                    }
                SCOPED_TRACE("mapenemy" + std::to_string(f) + ".bmp cell " + std::to_string(cx / 32) + "," +
                             std::to_string(cy / 32));
                EXPECT_EQ(shapeDiffers, 0) << "the enemy is not cut like the player's unit";
                ASSERT_GT(covered, 0);
                EXPECT_GT(paint / (3.0 * covered), 30) << "the enemy is painted like the player's unit";
                // More than nine tenths in whole numbers: of 100 outline pixels 91 red ones pass,
                // 90 do not, and a cell without outline fails.
                EXPECT_GT(redOutline * 10, outline * 9) << "the enemy's outline is not red";
            }
    }
}

// Tile set t's block: tile (tx, ty) at (sheetX + 32 tx, sheetY + 32 ty).
TEST(SlowAssetsTest, GroundTilesJoinWithoutSeamsAndTileSetsDiffer) {
    // A block is four tiles by five, 128 x 160 pixels: t = 5 has column 1, row 1 and starts at
    // 128, 160. The last set, t = 14, fills column 0, row 1.
    const int column[15] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
    const int row[15] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1};
    Picture p = Load(Bmp("map.bmp"));
    ASSERT_EQ(p.w, 640);
    std::vector<std::pair<Rgb, Rgb>> looks;  // mean colours of road and ground
    for (int t = 0; t < 15; ++t) {
        int bx = column[t] * 128, by = row[t] * 160;
        auto tile = [&](int tx, int ty, int x, int y) { return p.At(bx + 32 * tx + x, by + 32 * ty + y); };
        // Every joined tile shows the ground of the all-joined tile (1, 2) on
        // the sides where its neighbour is ground, and something else where it is road.
        for (int ty = 1; ty <= 4; ++ty)
            for (int tx = 0; tx < 4; ++tx) {
                // Columns 0 to 2 are the left, middle and right of a joined area, rows 1 to 3 its
                // top, middle and bottom; column 3 and row 4 are open on both sides. So (0, 1) is
                // open left and top, (1, 2) nowhere, (3, 4) all round.
                bool openTop = ty == 1 || ty == 4, openBottom = ty == 3 || ty == 4;
                bool openLeft = tx == 0 || tx == 3, openRight = tx == 2 || tx == 3;
                int same[4] = {0, 0, 0, 0};  // left, right, top, bottom strips
                // Corners are left out, where two sides meet: k = 8 to 23 gives 16 pixels a side.
                for (int k = 8; k < 24; ++k) {
                    same[0] += tile(tx, ty, 0, k) == tile(1, 2, 0, k);
                    same[1] += tile(tx, ty, 31, k) == tile(1, 2, 31, k);
                    same[2] += tile(tx, ty, k, 0) == tile(1, 2, k, 0);
                    same[3] += tile(tx, ty, k, 31) == tile(1, 2, k, 31);
                }
                bool open[4] = {openLeft, openRight, openTop, openBottom};
                for (int s = 0; s < 4; ++s) {
                    // A joined side must match in all 16 pixels; an open one may match by chance
                    // in up to 7.
                    if (open[s]) EXPECT_LT(same[s], 8) << "tileset " << t + 1 << " tile " << tx << "," << ty << " side " << s;
                    else EXPECT_EQ(same[s], 16) << "tileset " << t + 1 << " tile " << tx << "," << ty << " side " << s;
                }
            }
        // The lone block has an edge on every side.
        for (int k = 8; k < 24; ++k) EXPECT_NE(tile(2, 0, 0, k), tile(1, 2, 0, k)) << "tileset " << t + 1;
        auto mean = [&](int tx, int ty) {
            long r = 0, g = 0, b = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    Rgb c = tile(tx, ty, x, y);
                    r += c.r, g += c.g, b += c.b;
                }
            return Rgb{int(r / 1024), int(g / 1024), int(b / 1024)};
        };
        looks.push_back({mean(1, 0), mean(1, 2)});
    }
    auto dist = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    for (int t = 0; t < 15; ++t) {
        EXPECT_GT(dist(looks[t].first, looks[t].second), 30) << "tileset " << t + 1 << ": road and ground look alike";
        // Two sets may share their road or their ground, as long as both distances together exceed
        // 30.
        for (int u = t + 1; u < 15; ++u)
            EXPECT_GT(dist(looks[t].first, looks[u].first) + dist(looks[t].second, looks[u].second), 30)
                << "tilesets " << t + 1 << " and " << u + 1 << " look alike";
    }
}

// Enemies walk the road and the player builds beside it: in every tile set
// the road floor (1, 0) and the ground (1, 2) differ in mean luminance
// (0.299 R + 0.587 G + 0.114 B, 0..255) by at least 40, whatever their hues.
TEST(SlowAssetsTest, RoadStandsOutFromGroundInEveryTileSet) {
    // These tables repeat those of the seam test; a change in the sheet's layout has to reach
    // both.
    const int column[15] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
    const int row[15] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1};
    Picture p = Load(Bmp("map.bmp"));
    ASSERT_EQ(p.w, 640);
    for (int t = 0; t < 15; ++t) {
        auto luminance = [&](int tx, int ty) {
            double sum = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    Rgb c = p.At(column[t] * 128 + 32 * tx + x, row[t] * 160 + 32 * ty + y);
                    sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
                }
            return sum / 1024;
        };
        EXPECT_GE(std::abs(luminance(1, 0) - luminance(1, 2)), 40) << "tileset " << t + 1;
    }
}

TEST(SlowAssetsTest, CityMarkersAndRoadsStandOnLand) {
    Picture p = Load(Bmp("WorldMap.bmp"));
    ASSERT_EQ(p.w, 640);
    // Water is told by colour: 60, 120, 160 counts, since 160 > 100 and 160 >= 120; a green such
    // as 80, 140, 60 does not.
    auto water = [&](int x, int y) {
        Rgb c = p.At(x, y);
        return c.b > c.r + 40 && c.b >= c.g;
    };
    long sea = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) sea += water(x, y);
    // More than 61440 and fewer than 245760 of the 307200 pixels. The lower bound also shows that
    // the colour test finds water at all, without which the land checks below would prove nothing.
    EXPECT_GT(sea, long(p.w) * p.h / 5) << "the map should show open water";
    EXPECT_LT(sea, long(p.w) * p.h * 4 / 5) << "the map should show land";
    CityTable cities = BuildCityTable();
    ASSERT_EQ(cities.size(), 11u);
    for (size_t i = 0; i < cities.size(); ++i) {
        const City& c = cities[i];
        // The square is 20 x 20 pixels, from 2 before the city's map position to 17 after it.
        // ASSERT ends the test at the first wet pixel instead of reporting up to 400.
        for (int y = c.mapY - 2; y < c.mapY + 18; ++y)
            for (int x = c.mapX - 2; x < c.mapX + 18; ++x)
                ASSERT_FALSE(water(x, y)) << "city " << i << " marker over water at " << x << "," << y;
        for (int j : c.links) {
            const City& d = cities[size_t(j)];
            for (int s = 0; s <= 100; ++s) {
                // Walks the straight line between the two cities' points in hundredths.
                // Multiplying comes first because s / 100 is 0 until s = 100: over 150 pixels s =
                // 1 moves 1 pixel.
                int x = c.mapX + 8 + (d.mapX - c.mapX) * s / 100, y = c.mapY + 8 + (d.mapY - c.mapY) * s / 100;
                ASSERT_FALSE(water(x, y)) << "road " << i << "-" << j << " crosses water at " << x << "," << y;
            }
        }
    }
}

// Each town and facility background is a 320 x 240 region of its sheet.
TEST(SlowAssetsTest, EveryCityRegionShowsItsOwnScene) {
    CityTable cities = BuildCityTable();
    struct Use {
        const char* file;
        ImageRect City::*rect;
    };
    const Use uses[] = {{"townBack.bmp", &City::townRect}, {"requestOffice.bmp", &City::officeRect},
                        {"store.bmp", &City::storeRect},   {"customs.bmp", &City::customsRect},
                        {"guild.bmp", &City::guildRect}};
    std::map<std::string, Picture> pictures;
    for (const Use& u : uses) {
        // Kept in the map for the comparison of facilities after the loop; references into a
        // std::map stay valid as others are added.
        Picture& p = pictures[u.file] = Load(Bmp(u.file));
        std::set<std::pair<int, int>> corners;
        for (const City& c : cities) {
            const ImageRect& r = c.*(u.rect);
            EXPECT_EQ(r.w, 320);
            EXPECT_EQ(r.h, 240);
            EXPECT_LE(r.x + r.w, p.w) << u.file;
            EXPECT_LE(r.y + r.h, p.h) << u.file;
            // Cities may share a scene. The set holds each corner once, so no region is compared
            // with itself, which would give 0 and fail.
            corners.insert({r.x, r.y});
        }
        std::vector<std::pair<int, int>> list(corners.begin(), corners.end());
        for (size_t a = 0; a < list.size(); ++a)
            for (size_t b = a + 1; b < list.size(); ++b)
                EXPECT_GT(RegionDifference(p, list[a].first, list[a].second, p, list[b].first, list[b].second, 320, 240), 10)
                    << u.file << ": the scenes at " << list[a].first << "," << list[a].second << " and " << list[b].first
                    << "," << list[b].second << " look alike";
    }
    // The four facilities of one city look different from each other.
    for (size_t a = 1; a < std::size(uses); ++a)
        for (size_t b = a + 1; b < std::size(uses); ++b)
            EXPECT_GT(RegionDifference(pictures[uses[a].file], 0, 0, pictures[uses[b].file], 0, 0, 320, 240), 10)
                << uses[a].file << " and " << uses[b].file;
}

// --- music and sound ----------------------------------------------------------

namespace {

// The format stays -1 when the file cannot be parsed, which fails the test. Tempo is in beats a
// minute, seconds the length of the longest track, and channels count from 0.
struct MidiSummary {
    int format = -1, tracks = 0, division = 0, tempo = 0;
    double seconds = 0;
    std::set<int> channelsWithNotes;
    std::set<int> programs;  // of the melody channel 0
    bool everyTrackEnds = true;
};

// Steps through each track event by event. Running out of step by one byte would turn data into
// delta times, so every event's length matters. One tempo, the last read, is applied to the whole
// piece.
MidiSummary ReadMidi(const Bytes& b) {
    MidiSummary s;
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0 || BE(b, 4, 4) != 6) return s;
    s.format = int(BE(b, 8, 2));
    int count = int(BE(b, 10, 2));
    s.division = int(BE(b, 12, 2));
    size_t at = 14;
    long lastTick = 0;
    for (int t = 0; t < count; ++t) {
        // A damaged track drops what earlier ones gave, so no half-read summary gets through.
        if (at + 8 > b.size() || std::memcmp(&b[at], "MTrk", 4) != 0) return MidiSummary{};
        size_t end = at + 8 + BE(b, at + 4, 4);
        if (end > b.size()) return MidiSummary{};
        at += 8;
        ++s.tracks;
        long tick = 0;
        bool ended = false;
        uint8_t status = 0;
        while (at < end && !ended) {
            uint32_t delta = 0;
            // Seven bits a byte, highest first, the top bit meaning more follow: 0x83 0x60 gives 3
            // * 128 + 96 = 480 ticks.
            do delta = (delta << 7) | (b[at] & 0x7F);
            while (b[at++] & 0x80);
            tick += delta;
            // A byte below 0x80 is data already: the event repeats the last status, which is why
            // status outlives the round.
            if (b[at] & 0x80) status = b[at++];
            if (status == 0xFF) {
                uint8_t type = b[at++];
                uint32_t len = b[at++];
                // Tempo is stored in microseconds a quarter note: 500000 gives 120 beats a minute.
                if (type == 0x51) s.tempo = int(60000000 / BE(b, at, 3));
                if (type == 0x2F) ended = true;
                at += len;
            } else {
                int kind = status >> 4, ch = status & 15;
                // A note-on with velocity 0 is a note-off and does not make the channel sound.
                if (kind == 0x9 && b[at + 1] > 0) s.channelsWithNotes.insert(ch);
                if (kind == 0xC && ch == 0) s.programs.insert(b[at]);
                // Program change and channel pressure have one data byte, the other channel events
                // two.
                at += (kind == 0xC || kind == 0xD) ? 1 : 2;
            }
        }
        // The end event has to fall on the chunk's last byte; bytes left over, or no end event,
        // clear the flag for good.
        s.everyTrackEnds = s.everyTrackEnds && ended && at == end;
        lastTick = std::max(lastTick, tick);
        at = end;
    }
    // 38400 ticks at 480 to the quarter are 80 quarters, 40 seconds at tempo 120.
    if (s.tempo > 0 && s.division > 0) s.seconds = double(lastTick) / s.division * 60.0 / s.tempo;
    return s;
}

}  // namespace

TEST(SlowAssetsTest, MidiPiecesAreGeneralMidiFilesOfTheirKind) {
    // The insert below reports false for a pair seen before, so two pieces may share a tempo or a
    // lead, not both.
    std::set<std::pair<int, std::set<int>>> voices;
    for (const char* name : kMidi) {
        MidiSummary s = ReadMidi(ReadFileBytes(Mid(name)));
        bool shortPiece = std::string(name) == "win.mid" || std::string(name) == "lose.mid";
        EXPECT_EQ(s.format, 1) << name;
        EXPECT_GE(s.tracks, 3) << name;
        EXPECT_EQ(s.division, 480) << name;
        EXPECT_TRUE(s.everyTrackEnds) << name;
        EXPECT_GT(s.tempo, 0) << name;
        EXPECT_GE(s.channelsWithNotes.size(), 3u) << name << ": melody, chords and bass";
        if (shortPiece) {
            EXPECT_GT(s.seconds, 2) << name;
            EXPECT_LT(s.seconds, 10) << name;
        } else {
            EXPECT_GE(s.seconds, 20) << name;
            EXPECT_LT(s.seconds, 120) << name;
            EXPECT_TRUE(s.channelsWithNotes.count(9)) << name << ": drums on channel 10";
        }
        EXPECT_TRUE(voices.insert({s.tempo, s.programs}).second) << name << " repeats another piece's tempo and lead";
    }
}

TEST(SlowAssetsTest, OggMusicIsVorbisLoopsOfModestLength) {
    for (const char* name : kOgg) {
        Bytes b = ReadFileBytes(Mid(name));
        ASSERT_GT(b.size(), 4096u) << name;
        EXPECT_LT(b.size(), 1024u * 1024u) << name;
        EXPECT_EQ(std::memcmp(b.data(), "OggS", 4), 0) << name;
        // The packet type 1 and the word vorbis, which open the identification header; a length of
        // 7 leaves out the literal's closing zero.
        const char ident[] = "\x01vorbis";
        auto it = std::search(b.begin(), b.end(), ident, ident + 7);
        ASSERT_NE(it, b.end()) << name;
        // Next come a 4-byte version, one byte of channels and a 4-byte rate, hence at + 4 and at
        // + 5.
        size_t at = size_t(it - b.begin()) + 7;
        int channels = b[at + 4];
        uint32_t rate = LE(b, at + 5, 4);
        EXPECT_TRUE(channels == 1 || channels == 2) << name;
        EXPECT_TRUE(rate == 22050 || rate == 44100) << name;
        // The last page's granule position is the length in samples.
        const char page[] = "OggS";
        size_t last = 0;
        for (auto p = std::search(b.begin(), b.end(), page, page + 4); p != b.end();
             p = std::search(p + 1, b.end(), page, page + 4))
            last = size_t(p - b.begin());
        // A 64-bit little-endian number in two halves; the upper one is widened before the shift,
        // as a 32-bit value cannot be shifted by 32. 1323000 samples at 44100 last 30 seconds.
        double seconds = double(uint64_t(LE(b, last + 6, 4)) | uint64_t(LE(b, last + 10, 4)) << 32) / rate;
        EXPECT_GE(seconds, 20) << name;
        EXPECT_LE(seconds, 60) << name;
    }
}

TEST(SlowAssetsTest, SoundEffectsAreShortAudible16BitWaves) {
    for (const char* name : kWav) {
        Bytes b = ReadFileBytes(Wav(name));
        ASSERT_GE(b.size(), 44u) << name;
        EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0) << name;
        EXPECT_EQ(LE(b, 4, 4), b.size() - 8) << name;
        EXPECT_EQ(std::memcmp(&b[8], "WAVEfmt ", 8), 0) << name;
        EXPECT_EQ(LE(b, 20, 2), 1u) << name << ": PCM";
        int channels = int(LE(b, 22, 2));
        uint32_t rate = LE(b, 24, 4);
        EXPECT_EQ(LE(b, 34, 2), 16u) << name;
        // Demanding the data chunk at byte 36 fixes the header at 44 bytes, which the reader in
        // AssetsSoundTest.cpp skips.
        EXPECT_EQ(std::memcmp(&b[36], "data", 4), 0) << name;
        uint32_t data = LE(b, 40, 4);
        ASSERT_EQ(data + 44, b.size()) << name;
        // Two bytes a sample: 22050 bytes of mono at 22050 Hz last half a second.
        double seconds = double(data) / (2.0 * channels * rate);
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 1.5) << name;
        int peak = 0;
        // The cast to int16_t restores the sign, so 0xFFFF is -1; int then lets std::abs turn
        // -32768 into 32768, which 16 signed bits cannot hold.
        for (size_t i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(LE(b, i, 2)))));
        EXPECT_GT(peak, 2000) << name << " is silent";  // the level itself: AssetsSoundTest
    }
}
