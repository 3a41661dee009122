// The program's own pictures over any screen: the help (F1) opens over the
// frame that was showing and closes on a click or a key, leaving the screen
// as it was; F12 writes the shown frame as a PNG, never over an older one,
// with a note that fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/formats/PngEncoder.h"
#include "platform/headless/HeadlessStart.h"
#include "shell/ProgramKeys.h"
#include "shell/Screenshot.h"
#include "core/Translate.h"
#include "shell/SettingsOverlay.h"
#include "tests/support/Files.h"
#include "tests/support/PngReader.h"
#include "tests/support/Pixels.h"
#include "tests/support/ReplayLines.h"
#include "tests/support/Tier.h"
#include "ui/Button.h"
#include "ui/ClickLatch.h"
#include "ui/Shortcuts.h"

namespace fs = std::filesystem;

namespace {

using Frame = std::vector<uint32_t>;

// A screen that drew its picture once and only presents it, so its BACK
// must come back as it was; every presented frame is kept.
class StillScreen : public ::testing::Test {
protected:
    // The presented frames in order, the first at index 0. Play only appends, so a test that plays
    // more than once must clear this before each run, or its fixed indices point into an older
    // run.
    std::vector<Frame> frames;
    // Called after each frame has been stored; may stay empty. Set it before Play, which runs the
    // whole script before it returns.
    std::function<void(HeadlessBackend&)> afterFrame;

    void Play(const std::string& script) {
        HeadlessBackend& backend = StartHeadlessPlatform(script);
        backend.SetFrameHook([this](HeadlessBackend& b) {
            frames.push_back(b.LastFrame());
            if (afterFrame) afterFrame(b);
        });
        SetPumpHook(HandleProgramKeys);
        clickLatch = kLatchUp;
        SetDrawTarget(BACK);
        ClearDrawTarget();
        DrawRectangle(100, 100, 300, 200, 0x336699, 1);
        DrawRectangle(0, 400, 640, 480, 0x993300, 1);
        while (PumpMessages() != -1) PresentFrame();
        SetPumpHook(nullptr);
        EndScreenshotNote();
        StopHeadlessPlatform();
    }
};

// The script counts out the indices: three frames (0 to 2) before F1, four (3 to 6) with the help
// open and four after the closing input, at least 11 in all. Index 1 is therefore the plain screen
// and index 5 the help.
TEST_F(StillScreen, HelpOpensOnF1AndAClickOrAKeyClosesIt) {
    for (const char* close : {"click 10 10\n", "key Space\n", "rclick 10 10\n"}) {
        frames.clear();
        Play(std::string("frames 3\nkey F1\nframes 4\n") + close + "frames 4\n");
        ASSERT_GE(frames.size(), 11u) << close;
        const Frame& screen = frames[1];
        const Frame& help = frames[5];
        EXPECT_NE(help, screen) << close;
        // Row 16, column 20 of a frame 640 pixels wide.
        EXPECT_EQ(help[16 * 640 + 20], 0xFFFFFFu) << "the help's frame";
        EXPECT_EQ(frames.back(), screen) << "closed by " << close << " the screen is as it was";
    }
}

// The pad's Back opens the help and Start the settings; a button closes the
// help, Start or B the settings.
TEST_F(StillScreen, ThePadOpensAndClosesTheHelpAndTheSettings) {
    struct Case {
        const char* open;
        const char* close;
    };
    for (const Case& c : {Case{"Back", "A"}, Case{"Back", "Back"}, Case{"Start", "Start"},
                          Case{"Start", "B"}}) {
        frames.clear();
        Play(std::string("frames 3\npad ") + c.open + "\nframes 4\npad " + c.close +
             "\nframes 4\n");
        ASSERT_GE(frames.size(), 11u) << c.open << " " << c.close;
        EXPECT_NE(frames[5], frames[1]) << c.open << " opened an overlay";
        EXPECT_EQ(frames.back(), frames[1]) << c.close << " closed it";
    }
}

// Opened from the pad, the help lists the pad's buttons, not the mouse's and
// the keys'.
TEST_F(StillScreen, TheHelpFollowsTheDevice) {
    Play("frames 3\nkey F1\nframes 4\n");
    ASSERT_GE(frames.size(), 6u);
    const Frame keys = frames[5];
    frames.clear();
    Play("frames 3\npad Back\nframes 4\n");
    ASSERT_GE(frames.size(), 6u);
    const Frame pad = frames[5];
    EXPECT_EQ(pad[16 * 640 + 20], 0xFFFFFFu) << "the help's frame";
    EXPECT_NE(pad, keys);
}

// With the Guide the help has a second page, of tips for newcomers: the
// first click turns to it, the next closes.
TEST_F(StillScreen, WithTheGuideTheHelpTurnsToTheNewcomersPage) {
    Play("guide on\nframes 3\nkey F1\nframes 4\nclick 10 10\nframes 4\nclick 10 10\nframes 4\n");
    ASSERT_GE(frames.size(), 17u);
    const Frame& screen = frames[1];
    const Frame& first = frames[5];
    const Frame& second = frames[11];
    EXPECT_NE(first, screen);
    EXPECT_NE(second, screen);
    EXPECT_NE(second, first) << "another page";
    EXPECT_EQ(second[16 * 640 + 20], 0xFFFFFFu) << "in the help's frame";
    EXPECT_EQ(frames.back(), screen) << "the second click closed it";
}

TEST_F(StillScreen, F12SavesTheShownFrameAndNeverOverwrites) {
    const fs::path pictures = testsupport::ScratchFolder() / "pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    Play("frames 3\nkey F12\nframes 2\nkey F12\nframes 200\n");
    unsetenv("XDG_PICTURES_DIR");

    const Frame& screen = frames[1];
    for (int copy : {0, 1}) {
        const fs::path file = pictures / "Karsolde" / ScreenshotName(0, copy);
        int w = 0, h = 0;
        Frame shot;
        ASSERT_TRUE(pngreader::Decode(testsupport::ReadFileBytes(file), w, h, shot)) << file;
        EXPECT_EQ(w, 640);
        for (uint32_t& p : shot) p &= 0xFFFFFF;
        EXPECT_EQ(shot, screen) << file;
    }
    EXPECT_NE(frames[4], screen) << "the note shows";
    // Below its first line (the 12-point font's, from y 14), a second one:
    // where the file went.
    int lettersBelow = 0;
    for (int y = 32; y < 46; ++y) {
        for (int x = 16; x < 600; ++x) lettersBelow += frames[4][y * 640 + x] == 0xFFFFFFu;
    }
    EXPECT_GT(lettersBelow, 50) << "the note says where the file went";
    EXPECT_EQ(frames.back(), screen) << "and fades away";
}

std::string Repeated(const std::string& step, int times) {
    std::string steps;
    for (int i = 0; i < times; ++i) steps += step;
    return steps;
}

// Each shot encodes its picture once, whatever names it must try; presses
// within one frame take one shot, and a burst never costs more than a frame's
// worth of shots. The headless clock stands still: all of it within a second.
TEST_F(StillScreen, F12CostsOneEncodingAShotAndOneShotAFrame) {
    struct Case {
        const char* what;
        std::string presses;
        int files;      // written
        int encodings;  // one a shot taken, saved or not
    } cases[] = {
        {"forty presses in one frame", Repeated("key F12\n", 40), 1, 1},
        {"a press in each of thirty frames", Repeated("key F12\nframes 1\n", 30), 30, 30},
        {"more shots within a second than it has names", Repeated("key F12\nframes 1\n", 105),
         100, 105},
    };
    const fs::path pictures = fs::absolute("pictures-burst");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(pictures);
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        const long long before = PngsEncoded();
        Play("frames 3\n" + c.presses + "frames 2\n");
        unsetenv("XDG_PICTURES_DIR");
        EXPECT_EQ(PngsEncoded() - before, c.encodings);
        int files = 0;
        for (const auto& entry : fs::directory_iterator(pictures / "Karsolde"))
            files += entry.is_regular_file();
        EXPECT_EQ(files, c.files);
    }
}

// The pixels of an area of a frame that differ from another frame's.
int Changed(const Frame& a, const Frame& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += a[y * 640 + x] != b[y * 640 + x] ? 1 : 0;
    return n;
}

// Without the Guide the note stands in the top left corner (over the town's
// first menu button); with it, at the foot, two lines long: the folder too.
TEST_F(StillScreen, WithTheGuideTheScreenshotNoteSaysWhereAtTheFoot) {
    const fs::path pictures = testsupport::ScratchFolder() / "pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    for (const bool guide : {false, true}) {
        frames.clear();
        // Each run lets the note fade, as the next starts a new platform.
        Play(std::string(guide ? "guide on\n" : "") + "frames 3\nkey F12\nframes 200\n");
        ASSERT_GE(frames.size(), 6u);
        const Frame& screen = frames[1];
        const Frame& noted = frames[4];
        EXPECT_EQ(Changed(noted, screen, 0, 0, 640, 40) > 0, !guide) << guide;
        EXPECT_EQ(Changed(noted, screen, 0, 420, 640, 480) > 0, guide) << guide;
        // Two lines of text: lit pixels in both halves of the note.
        if (guide) {
            EXPECT_GT(Changed(noted, screen, 16, 480 - 8 - 40 + 4, 300, 480 - 8 - 20), 20);
            EXPECT_GT(Changed(noted, screen, 16, 480 - 8 - 20, 300, 480 - 10), 20);
        }
    }
    unsetenv("XDG_PICTURES_DIR");
}

std::string ClickAt(const ScreenRect& r) { return testsupport::Click(Middle(r)); }

// What the settings change, frame by frame.
struct Settled {
    int music, sound;    // the player's, 0..100
    int musicVolume;     // what the backend was told, 0..255
    bool fullscreen;
    int scale;
};

TEST_F(StillScreen, SettingsChangeAtOnceAndEscClosesThem) {
    using namespace settings_buttons;
    std::vector<Settled> settled;
    HeadlessBackend* backend = nullptr;
    // The values are copied on every frame because the backend can no longer be asked after Play.
    // The lambda holds references to this test's locals, which is fine as it runs only inside
    // Play.
    afterFrame = [&](HeadlessBackend& b) {
        backend = &b;
        Settled now{};
        ReadPlayerVolumes(&now.music, &now.sound);
        now.musicVolume = b.MusicVolume();
        now.fullscreen = b.Fullscreen();
        now.scale = b.WindowScale();
        settled.push_back(now);
    };
    Play("frames 3\nkey F2\nframes 2\n" + ClickAt(VolumeDown(kMusic)) + ClickAt(VolumeDown(kMusic)) +
         ClickAt(VolumeUp(kSound)) + "frames 2\n" + ClickAt(Scale(2)) + "frames 2\n" +
         ClickAt(FullscreenOn()) + "frames 2\nkey Esc\nframes 3\n");
    // Shows that the hook ran at least once, without which settled.back() would read an empty
    // vector.
    ASSERT_NE(backend, nullptr);
    const Settled& last = settled.back();
    EXPECT_EQ(last.music, 80);
    EXPECT_EQ(last.sound, 100) << "never above 100";
    EXPECT_EQ(last.musicVolume, 204) << "255 at 80 %";
    EXPECT_TRUE(last.fullscreen);
    EXPECT_EQ(last.scale, 2) << "the windowed size under fullscreen";
    EXPECT_EQ(frames.back(), frames[1]) << "Esc closed them; the screen is as it was";
}

// The settings by pad: the D-pad moves between their buttons from the
// first, A presses, B closes.
TEST_F(StillScreen, ThePadChangesTheSettings) {
    int music = -1, sound = -1;
    afterFrame = [&](HeadlessBackend&) { ReadPlayerVolumes(&music, &sound); };
    Play("frames 3\npad Start\nframes 2\npad Down\nframes 2\n"  // music down
         "pad A\nframes 2\npad A\nframes 2\n"
         "pad Down\nframes 2\npad A\nframes 2\n"                 // sound down
         "pad Right\nframes 2\npad A\nframes 2\n"                // sound up
         "pad Up\nframes 2\npad A\nframes 2\n"                   // music up
         "pad B\nframes 3\n");
    EXPECT_EQ(music, 90);
    EXPECT_EQ(sound, 100) << "down and up again";
    EXPECT_EQ(frames.back(), frames[1]) << "B closed them";
}

// The Guide row switches the Guide at once, as the game reads it; the row's
// lit button follows.
TEST_F(StillScreen, TheGuideRowSwitchesTheGuideAtOnce) {
    using namespace settings_buttons;
    std::vector<int> guide;
    afterFrame = [&](HeadlessBackend&) { guide.push_back(ReadPlayerGuide()); };
    Play("frames 3\nkey F2\nframes 2\n" + ClickAt(GuideOnButton()) + "frames 2\n");
    ASSERT_FALSE(guide.empty());
    EXPECT_EQ(guide.front(), 0) << "off in a replay";
    EXPECT_EQ(guide.back(), 1);
    guide.clear();
    frames.clear();
    Play("guide on\nframes 3\nkey F2\nframes 2\n" + ClickAt(GuideOffButton()) + "frames 2\nkey Esc\nframes 3\n");
    ASSERT_FALSE(guide.empty());
    EXPECT_EQ(guide.front(), 1) << "the script turned it on";
    EXPECT_EQ(guide.back(), 0);
    EXPECT_EQ(frames.back(), frames[1]) << "the screen is as it was";
}

// karsolde-replay plays without the Guide unless its script says "guide
// on": the settings show which, by their lit button.
TEST(SlowReplayGuide, AScriptsGuideLineTurnsTheGuideOnInTheGame) {
    using namespace settings_buttons;
    const fs::path folder = testsupport::ScratchFolder();
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "no guide line");
        const fs::path run = folder / (guide ? "on" : "off");
        fs::create_directories(run);
        testsupport::WriteFile(run / "script.txt", std::string(guide ? "guide on\n" : "") +
                                                      "frames 5\nkey F2\nframes 3\nshot settings.png\n");
        const std::string command = "cd '" + run.string() + "' && '" +
                                    (testsupport::BuildFolder() / "karsolde-replay").string() +
                                    "' script.txt 2> stderr.txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const testsupport::Picture shot = testsupport::ReadShot(run / "settings.png");
        auto lit = [&](const ScreenRect& r) {
            return shot.Count(r.x, r.y, r.x + r.w, r.y + r.h, kButtonHoverColour) > r.w * r.h / 2;
        };
        EXPECT_EQ(lit(GuideOnButton()), guide);
        EXPECT_EQ(lit(GuideOffButton()), !guide);
    }
}

// How many pixels of `r` in the frame are `colour`.
int CountIn(const Frame& frame, const ScreenRect& r, uint32_t colour) {
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) count += (frame[y * 640 + x] & 0xFFFFFF) == colour ? 1 : 0;
    }
    return count;
}

bool Lit(const Frame& frame, const ScreenRect& r) {
    return CountIn(frame, r, kButtonHoverColour) > r.w * r.h / 2;
}

// Filling is a choice of the window's scale beside the whole factors: it is
// lit once chosen, kept for the next start, and a whole factor chosen after
// it takes over again.
TEST_F(StillScreen, FillingIsAScaleBesideTheWholeFactors) {
    using namespace settings_buttons;
    std::vector<WindowPlacement> windows;
    afterFrame = [&](HeadlessBackend& b) { windows.push_back(b.ClosedWindow()); };
    Play("frames 3\nkey F2\nframes 2\n" + ClickAt(Fill()) + "frames 2\n");
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.front().scale, FrameScale::Unchosen);
    EXPECT_EQ(windows.back().scale, FrameScale::Fill);
    EXPECT_TRUE(Lit(frames.back(), Fill()));
    EXPECT_FALSE(Lit(frames.back(), Scale(1))) << "1x is no longer the scale in force";

    windows.clear();
    frames.clear();
    Play("frames 3\nkey F2\nframes 2\n" + ClickAt(Fill()) + "frames 2\n" + ClickAt(Scale(2)) +
         "frames 2\n");
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.back().scale, FrameScale::Whole);
    EXPECT_EQ(windows.back().width, 1280);
    EXPECT_FALSE(Lit(frames.back(), Fill()));
}

// The page of controls lists the pad's buttons as the settings file bound
// them: rebinding the pause to X changes the page in the pause line's keys
// alone. Back (or the pad's B) returns to the settings, which Esc closes.
TEST_F(StillScreen, TheControlsPageListsTheBindingsAsBound) {
    using namespace settings_buttons;
    const std::string open = "frames 3\nkey F2\nframes 2\n" + ClickAt(Controls()) + "frames 2\n";
    Play(open);
    const Frame asTheyCome = frames.back();
    frames.clear();
    ASSERT_TRUE(BindPadButton("pad_pause", PAD_X));
    Play(open);
    ResetPadBindings();
    const Frame rebound = frames.back();
    ASSERT_EQ(asTheyCome.size(), rebound.size());
    int left = 640, right = 0, top = 480, bottom = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (asTheyCome[y * 640 + x] == rebound[y * 640 + x]) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    ASSERT_LT(left, right) << "the page shows the new button";
    EXPECT_GE(left, kControlKeysX);
    EXPECT_LE(right, kControlDoesX);
    EXPECT_LE(bottom - top, 16) << "one line";

    for (const std::string& back : {std::string("pad B\n"), ClickAt(Back())}) {
        SCOPED_TRACE(back);
        frames.clear();
        Play(open + back + "frames 2\n");
        const Frame settings = frames.back();
        EXPECT_NE(settings, frames[1]) << "still open";
        EXPECT_NE(settings, asTheyCome) << "on the settings again";
        EXPECT_TRUE(Lit(settings, GuideOffButton())) << "the settings' own rows";
    }
    frames.clear();
    Play(open + ClickAt(Back()) + "frames 2\nkey Esc\nframes 3\n");
    EXPECT_EQ(frames.back(), frames[1]) << "Esc closed them; the screen is as it was";
}

TEST_F(StillScreen, TheLanguageChosenInTheSettingsWaitsForTheNextStart) {
    using namespace settings_buttons;
    Play("frames 3\nkey F2\nframes 2\n" + ClickAt(LanguageChoice(Language::English)) +
         "frames 2\nkey Esc\nframes 3\n");
    // Starts as the language that was not clicked, so the check below passes only if the call
    // wrote the choice.
    Language chosen = Language::Japanese;
    ASSERT_TRUE(LanguageChosenInGame(chosen));
    EXPECT_EQ(chosen, Language::English);
    EXPECT_EQ(LanguageInUse(), Language::Japanese) << "the texts on screen keep their language";
    EXPECT_EQ(frames.back(), frames[1]) << "the screen is as it was";
}

TEST(ScreenshotName, DateAndTimeThenACopyNumber) {
    // The name is in local time, so the zone is fixed to make 1797249600 read as noon on 14
    // December 2026. tzset makes the C library take up the changed variable, and is needed again
    // after unsetenv so that later tests get their own zone back.
    setenv("TZ", "UTC", 1);
    tzset();
    // Copy 0 adds no suffix; a higher copy goes before the extension, as "-2" does below.
    EXPECT_EQ(ScreenshotName(1797249600, 0), "Karsolde-2026-12-14-120000.png");
    EXPECT_EQ(ScreenshotName(1797249600, 2), "Karsolde-2026-12-14-120000-2.png");
    unsetenv("TZ");
    tzset();
}

}  // namespace
