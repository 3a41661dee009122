// Helpers for the end-to-end tests of the facilities: a headless window
// driven by a replay script that presses the screens' buttons by name, and
// frame captures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Framebuffer.h"
#include "content/CityTable.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"
#include "core/GameState.h"
#include "tests/support/Pixels.h"
#include "tests/support/ReplayLines.h"
#include "tools/replay/ReplayRun.h"
#include "screens/ScreenButtons.h"
#include "ui/ClickLatch.h"
#include "ui/DialogueBox.h"
#include "ui/Fonts.h"

namespace campaign {

using namespace testsupport;

// The sortie selection: rows of the owned list (left) and the chosen list
// (right, both from row 0 at the top), the owned list's page buttons, and
// the buttons.
inline std::string OwnedRow(int row) { return Press("sortie.owned" + std::to_string(row + 1)); }
inline std::string ChosenRow(int row) { return Press("sortie.chosen" + std::to_string(row + 1)); }
inline std::string SortieNextPage() { return Press("sortie.next_page"); }
inline std::string SortiePrevPage() { return Press("sortie.prev_page"); }
inline std::string SortieStart() { return Press("sortie.start"); }
inline std::string SortieBack() { return Press("sortie.back"); }

// A ground cell beside a road of the office's first mission in city 1, as
// the middle pixel of its cell.
inline ScreenPoint GroundBesideRoad() {
    const CityTable cities = BuildCityTable();
    const Stage& stage = cities[1].missions[0];
    auto code = [&](int col, int row) {
        if (col < 0 || row < 0 || col >= 15 || row >= 15) return 1;
        return stage.map[static_cast<size_t>(row * 15 + col)];
    };
    for (int row = 1; row < 14; ++row) {
        for (int col = 1; col < 14; ++col) {
            if (code(col, row) == 1 && (code(col + 1, row) == 0 || code(col, row + 1) == 0))
                return {32 * col + 16, 32 * row + 16};
        }
    }
    return {16, 16};
}

// A state as a new game has it, in the given scene.
inline GameState StateIn(int sceneId) {
    GameState state = NewGameState();
    state.sceneId = sceneId;
    return state;
}

// BACK as it stands, as a frame.
inline Frame BackPixels() {
    const uint32_t* p = framebuffer::SurfacePixels(BACK);
    return Frame(p, p + kScreenWidth * kScreenHeight);
}

// The picture of a dialogue showing `line` over a facility whose picture is
// missing (black), as the dialogue box draws it.
inline Frame DialogueFrame(const std::string& line) {
    SetDrawTarget(BACK);
    ClearDrawTarget();
    const FontHandle font = CreateButtonFont();
    DialogueBox box(font);
    box.AddLine(line);
    const int latch = clickLatch;
    box.Step();
    clickLatch = latch;
    return BackPixels();
}

// A headless platform for one test, which finds the buttons pressed by name
// on the screen the game's watch shows. Frames can be captured by number
// (1 = the first frame presented) while the game runs.
class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (backend != nullptr) StopHeadlessPlatform();
    }

    void Start(const std::string& script) {
        backend = &StartHeadlessPlatform(script);
        FindButtonsInTheGame(*backend);
        clickLatch = kLatchUp;
        rightClickLatch = kLatchUp;
        backend->SetFrameHook([this](HeadlessBackend& b) {
            for (Capture& c : captures) {
                if (b.FramesPresented() == c.frame) c.pixels = b.LastFrame();
            }
            if (onFrame) onFrame(b);
        });
    }

    // Every press of the run found its button on screen.
    void ExpectEveryPressTaken() const {
        EXPECT_EQ(backend->FailedPresses(), 0) << "pressed buttons not on screen";
    }

    // Keeps frame number n of the runs that follow; read it with Captured(n)
    // once the run is over.
    void CaptureFrame(long long n) { captures.push_back({n, {}}); }
    const Frame& Captured(long long n) const {
        for (const Capture& c : captures) {
            if (c.frame == n) return c.pixels;
        }
        static const Frame none;
        return none;
    }


    struct Capture {
        long long frame;
        Frame pixels;
    };
    HeadlessBackend* backend = nullptr;
    std::vector<Capture> captures;
    std::function<void(HeadlessBackend&)> onFrame;
};

}  // namespace campaign
