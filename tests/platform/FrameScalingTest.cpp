// Where the frame sits in a resized or fullscreen window, and where a mouse
// position lands in the frame.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/render/FrameScaling.h"

namespace {

// A room of outW x outH and where the frame must sit in it.
struct FitCase {
    int outW, outH;
    int x, y, w, h;
    bool sharp;
};

void ExpectPlaces(FrameRect (*fit)(int, int), std::initializer_list<FitCase> cases) {
    for (const FitCase& c : cases) {
        const FrameRect r = fit(c.outW, c.outH);
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.h, c.h);
        EXPECT_EQ(r.sharp, c.sharp);
    }
}

TEST(FrameScaling, FitsTheLargestWholeFactorOrShrinksKeeping4To3) {
    ExpectPlaces(FitFrame, {
        {640, 480, 0, 0, 640, 480, true},
        {1280, 960, 0, 0, 1280, 960, true},
        {1920, 1080, 320, 60, 1280, 960, true},     // 2x with bars all round
        {1279, 959, 319, 239, 640, 480, true},      // just short of 2x
        {2560, 1440, 320, 0, 1920, 1440, true},     // 3x, bars left and right
        {3840, 2160, 640, 120, 2560, 1920, true},     // 4K: 4x
        {1000, 3000, 180, 1260, 640, 480, true},    // tall window: 1x
        {320, 240, 0, 0, 320, 240, false},          // half size, smooth
        {800, 400, 133, 0, 533, 400, false},        // too low: height decides
        {300, 400, 0, 87, 300, 225, false},         // too narrow: width decides
        {639, 480, 0, 0, 639, 479, false},
        {0, 0, 0, 0, 0, 0, false},                  // minimised
        {1, 1, 0, 0, 0, 0, false},
    });
}

// The page's rule: a whole factor while it loses at most a quarter of the
// area that fills the room, the filling size (still sharp) where it loses more.
TEST(FrameScaling, FillsThePageUnlessAWholeFactorIsCloseEnough) {
    ExpectPlaces(FillFrame, {
        {640, 480, 0, 0, 640, 480, true},
        {1280, 960, 0, 0, 1280, 960, true},
        {1920, 1080, 320, 60, 1280, 960, true},     // 2x is 79% of the area
        {1400, 1070, 60, 55, 1280, 960, true},      // a desktop browser's page
        {2560, 1440, 320, 0, 1920, 1440, true},     // 3x fills the height
        {738, 553, 49, 36, 640, 480, true},         // 1x is three quarters
        {740, 555, 0, 0, 740, 555, true},           // 1x is just less: filled
        {1080, 2000, 0, 595, 1080, 810, true},      // a phone upright: the width
        {2154, 1179, 291, 0, 1572, 1179, true},     // a phone on its side: the height
        {1174, 880, 0, 0, 1173, 880, true},
        {850, 700, 0, 31, 850, 637, true},
        {639, 480, 0, 0, 639, 479, false},          // below 1x: smooth, as in a window
        {320, 240, 0, 0, 320, 240, false},
        {0, 0, 0, 0, 0, 0, false},
        {1, 1, 0, 0, 0, 0, false},
    });
}

// The desktop's choice of scale, by screen: whole factors in a window unless
// the player chose filling; in fullscreen, filling (the page's rule) where
// the whole factor uses less than two thirds of the screen or the player
// chose it, whole factors where the player chose them.
TEST(FrameScaling, TheChosenScalePlacesTheFrame) {
    struct Case {
        int outW, outH;
        bool wastes;           // the whole factor uses less than 2/3 of the screen
        FitCase unchosenFull;  // fullscreen, nothing chosen
        FitCase fill;          // the player chose fill, fullscreen or in a window
        int stepFactor;        // the whole factor a filled frame is first drawn at
    } cases[] = {
        // A handheld: 1x uses 30 %; filled 1066 x 800 (5/3 x).
        {1280, 800, true, {1280, 800, 107, 0, 1066, 800, true}, {1280, 800, 107, 0, 1066, 800, true}, 2},
        // 2x uses 59 %, so fullscreen fills, and FillFrame keeps 2x (79 % of the filled area).
        {1920, 1080, true, {1920, 1080, 320, 60, 1280, 960, true}, {1920, 1080, 320, 60, 1280, 960, true}, 0},
        // 2x uses 53 %: filled 1600 x 1200 (2.5x), first drawn at 3x.
        {1920, 1200, true, {1920, 1200, 160, 0, 1600, 1200, true}, {1920, 1200, 160, 0, 1600, 1200, true}, 3},
        // 1x uses 29 %: filled 1024 x 768 (1.6x).
        {1366, 768, true, {1366, 768, 171, 0, 1024, 768, true}, {1366, 768, 171, 0, 1024, 768, true}, 2},
        // 2x uses 94 %: whole factors stay.
        {1280, 1024, false, {1280, 1024, 0, 32, 1280, 960, true}, {1280, 1024, 0, 32, 1280, 960, true}, 0},
        // 3x uses 75 %.
        {2560, 1440, false, {2560, 1440, 320, 0, 1920, 1440, true}, {2560, 1440, 320, 0, 1920, 1440, true}, 0},
        // 1x uses 64 %, but filling (800 x 600) is more than a third larger than 1x.
        {800, 600, true, {800, 600, 0, 0, 800, 600, true}, {800, 600, 0, 0, 800, 600, true}, 2},
        // 4K: 4x uses 59 %, and FillFrame keeps 4x.
        {3840, 2160, true, {3840, 2160, 640, 120, 2560, 1920, true}, {3840, 2160, 640, 120, 2560, 1920, true}, 0},
        {640, 480, false, {640, 480, 0, 0, 640, 480, true}, {640, 480, 0, 0, 640, 480, true}, 0},
        {0, 0, false, {0, 0, 0, 0, 0, 0, false}, {0, 0, 0, 0, 0, 0, false}, 0},
    };
    auto expect = [](const FrameRect& r, const FitCase& c) {
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.h, c.h);
        EXPECT_EQ(r.sharp, c.sharp);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH);
        EXPECT_EQ(WholeFactorWastesTheScreen(c.outW, c.outH), c.wastes);
        expect(PlaceFrame(FrameScale::Unchosen, true, c.outW, c.outH), c.unchosenFull);
        expect(PlaceFrame(FrameScale::Fill, true, c.outW, c.outH), c.fill);
        expect(PlaceFrame(FrameScale::Fill, false, c.outW, c.outH), c.fill);
        // The player's whole factors win in fullscreen; a window keeps them unless fill was chosen.
        const FrameRect whole = FitFrame(c.outW, c.outH);
        for (bool fullscreen : {false, true}) {
            const FrameRect r = PlaceFrame(FrameScale::Whole, fullscreen, c.outW, c.outH);
            EXPECT_EQ(r.w, whole.w);
            EXPECT_EQ(r.x, whole.x);
        }
        EXPECT_EQ(PlaceFrame(FrameScale::Unchosen, false, c.outW, c.outH).w, whole.w);
        EXPECT_EQ(SharpStepFactor(PlaceFrame(FrameScale::Fill, true, c.outW, c.outH)), c.stepFactor);
    }
    // A frame shrunk below 1x is drawn smoothly in one step.
    EXPECT_EQ(SharpStepFactor(FitFrame(320, 240)), 0);
}

// Clicks land where the filled frame is drawn: on a 1280 x 800 screen the
// frame's pixel (x, y) lies at 107 + x * 1066 / 640, y * 800 / 480.
TEST(FrameScaling, MousePositionsMapThroughTheFilledFrame) {
    const FrameRect filled = PlaceFrame(FrameScale::Unchosen, true, 1280, 800);
    struct Case {
        int winX, winY, frameX, frameY;
        bool inside;
    } cases[] = {
        {107, 0, 0, 0, true},
        {106, 0, -1, 0, false},      // the left bar
        {1172, 799, 639, 479, true},  // the last pixel
        {1173, 400, 640, 240, false},
        {620, 231, 308, 138, true},   // on the settings' music "-" button (290..325, 126..151)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.winX << "," << c.winY);
        int fx = -99, fy = -99;
        EXPECT_EQ(WindowToFrame(filled, c.winX, c.winY, 1280, 800, 1280, 800, fx, fy), c.inside);
        EXPECT_EQ(fx, c.frameX);
        EXPECT_EQ(fy, c.frameY);
    }
}

TEST(FrameScaling, MapsWindowPositionsIntoTheFrame) {
    struct Case {
        int winX, winY, winW, winH, outW, outH;
        int frameX, frameY;
        bool inside;
    } cases[] = {
        {0, 0, 640, 480, 640, 480, 0, 0, true},
        {639, 479, 640, 480, 640, 480, 639, 479, true},
        {321, 201, 1280, 960, 1280, 960, 160, 100, true},
        {320, 60, 1920, 1080, 1920, 1080, 0, 0, true},        // first frame pixel at 2x
        {1599, 1019, 1920, 1080, 1920, 1080, 639, 479, true},  // last one
        {319, 500, 1920, 1080, 1920, 1080, -1, 220, false},   // left bar
        {1600, 500, 1920, 1080, 1920, 1080, 640, 220, false}, // right bar
        {700, 59, 1920, 1080, 1920, 1080, 190, -1, false},    // top bar
        {700, 1020, 1920, 1080, 1920, 1080, 190, 480, false}, // bottom bar
        {1, 1, 320, 240, 320, 240, 3, 3, true},               // shrunk: 2 frame px each
        {319, 239, 320, 240, 320, 240, 639, 479, true},
        // HiDPI: a 960 x 540 window of 1920 x 1080 real pixels shows the frame at 2x.
        {160, 30, 960, 540, 1920, 1080, 0, 0, true},
        {159, 30, 960, 540, 1920, 1080, -1, 0, false},
        {799, 509, 960, 540, 1920, 1080, 639, 479, true},
    };
    for (const Case& c : cases) {
        int fx = -99, fy = -99;
        bool inside = WindowToFrame(c.winX, c.winY, c.winW, c.winH, c.outW, c.outH, fx, fy);
        SCOPED_TRACE(testing::Message() << c.winX << "," << c.winY << " in " << c.winW << "x"
                                        << c.winH << " (" << c.outW << "x" << c.outH << ")");
        EXPECT_EQ(fx, c.frameX);
        EXPECT_EQ(fy, c.frameY);
        EXPECT_EQ(inside, c.inside);
    }
}

// No position over a bar may land on the frame: an edge button must never
// take a click aimed at the black border.
TEST(FrameScaling, EveryBarPixelIsOutsideAndEveryFramePixelInside) {
    for (auto [w, h] : {std::pair{1920, 1080}, {1366, 768}, {800, 400}, {300, 400}, {1000, 1000},
                        {1080, 1800}, {1174, 880}, {1280, 800}}) {
        for (FrameRect r : {FitFrame(w, h), FillFrame(w, h)}) {
            int wrong = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    int fx, fy;
                    bool inside = WindowToFrame(r, x, y, w, h, w, h, fx, fy);
                    bool overFrame = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                    bool inRange = fx >= 0 && fx < 640 && fy >= 0 && fy < 480;
                    if (inside != overFrame || inside != inRange) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << w << "x" << h << " at " << r.w << "x" << r.h;
        }
    }
}

TEST(FrameScaling, MinimisedWindowMapsOutside) {
    int fx = 0, fy = 0;
    EXPECT_FALSE(WindowToFrame(5, 5, 0, 0, 0, 0, fx, fy));
    EXPECT_EQ(fx, -1);
    EXPECT_EQ(fy, -1);
}

}  // namespace
