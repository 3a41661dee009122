// Helpers for the end-to-end tests that run the whole game as the player
// would: the game headless in a scratch folder, as karsolde-replay runs it, driven by a replay script that
// clicks at the screens' coordinates; the save files and PNG shots it leaves
// behind are then read back.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/CityTable.h"
#include "platform/headless/HeadlessStart.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "shell/ProgramEntry.h"
#include "tests/platform/PngReader.h"
#include "town/ScreenButtons.h"
#include "ui/ClickLatch.h"
#include "ui/DialogueBox.h"

namespace townreplay {

namespace fs = std::filesystem;

inline std::string Click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2\n";
}
inline std::string Move(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2\n";
}
inline std::string Click(ScreenPoint p) { return Click(p.x, p.y); }
inline std::string Move(ScreenPoint p) { return Move(p.x, p.y); }
inline std::string TakeShot(const std::string& file) { return "shot " + file + "\n"; }

// Title.
inline std::string NewGame() { return Click(Middle(title_buttons::kNewGame)); }
inline std::string Continue() { return Click(Middle(title_buttons::kContinue)); }
// World map: the middle of city c's marker.
inline std::string TravelTo(int city) {
    const CityTable cities = BuildCityTable();
    return Click(Middle(map_buttons::CityMarker(cities[static_cast<size_t>(city)])));
}
// Town: clicks the dialogue away; the k-th shown menu button from the top
// (shown buttons stand 30 apart from 5 down).
inline std::string DismissWelcome() { return Click(Middle(kDialogueBoxRect)); }
inline std::string TownButton(int k) { return Click(Middle(town_buttons::MenuButton(5 + 30 * k))); }
// The save/load sub-screen of the town.
inline std::string LoadTab() { return Click(Middle(town_buttons::kLoadTab)); }
// File screen: slots 1..8 and back.
inline ScreenPoint SlotPoint(int slot) { return Middle(file_buttons::Slot(slot - 1)); }
inline std::string Slot(int slot) { return Click(SlotPoint(slot)); }
inline std::string PointAtSlot(int slot) { return Move(SlotPoint(slot)); }
inline std::string FileBack() { return Click(Middle(file_buttons::kBack)); }

// A scratch folder of its own for the running test, emptied first.
inline fs::path Scratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder =
        fs::current_path() / "replays" / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "sav");
    return folder;
}

// Runs the whole game on `script` in `folder` as karsolde-replay would, in
// this process: the game's current folder is `folder` meanwhile, and what it
// says on stderr lands in folder/stderr.txt. Returns the replay tool's exit
// code (2: the script does not parse; a stalled game ends the test's process
// with 3, as it ends the tool).
inline int RunReplay(const fs::path& folder, const std::string& script) {
    std::ofstream(folder / "script.txt") << script;
    ReplayScript parsed;
    int line = 0;
    std::string message;
    if (!ParseReplayScript(script, parsed, line, message)) {
        std::ofstream(folder / "stderr.txt") << "replay line " << line << ": " << message << "\n";
        return 2;
    }
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int log = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        dup2(log, STDERR_FILENO);
        close(log);
    }
    UseBackend(std::make_unique<HeadlessBackend>(std::move(parsed)));
    const int exitCode = GameMain() == 0 ? 0 : 1;
    UseBackend(nullptr);
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    fs::current_path(previous);
    return exitCode;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts a save file holding `state` into the folder's sav/ as slot `slot`.
inline void PutSave(const fs::path& folder, int slot, const GameState& state) {
    WriteBytes(folder / "sav" / SaveFileName(slot), EncodeSaveFile(state));
}

// The record of a save file the game wrote, checked to be a full save file.
inline GameState SavedState(const fs::path& folder, int slot) {
    const std::string bytes = ReadBytes(folder / "sav" / SaveFileName(slot));
    GameState state;
    std::memset(&state, 0, sizeof state);
    EXPECT_EQ(bytes.size(), 353u) << "slot " << slot;
    if (bytes.size() != 353) return state;
    double version;
    std::memcpy(&version, bytes.data(), sizeof version);
    EXPECT_EQ(version, 1.02);
    EXPECT_EQ(bytes[8], ' ');
    EXPECT_TRUE(DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), state))
        << "slot " << slot;
    return state;
}

inline bool SameRecord(const GameState& a, const GameState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A decoded PNG shot: 640 x 480 0xRRGGBB pixels.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
    // How many pixels of (x1, y1)-(x2, y2), right and bottom excluded, hold `colour`.
    int Count(int x1, int y1, int x2, int y2, uint32_t colour) const {
        int n = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) n += (At(x, y) & 0xFFFFFF) == colour;
        }
        return n;
    }
    // How many pixels of the rectangle are lit (every channel at least 0x80):
    // text drawn in white, anti-aliased.
    int Lit(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                const uint32_t p = At(x, y);
                n += ((p >> 16) & 0xFF) >= 0x80 && ((p >> 8) & 0xFF) >= 0x80 && (p & 0xFF) >= 0x80;
            }
        }
        return n;
    }
};

inline Picture ReadShot(const fs::path& file) {
    Picture shot;
    const std::vector<uint8_t> bytes = pngreader::ReadFile(file.string());
    EXPECT_TRUE(pngreader::Decode(bytes, shot.w, shot.h, shot.pixels)) << file;
    if (shot.pixels.size() != 640u * 480u) {
        shot.w = 640;
        shot.h = 480;
        shot.pixels.assign(640u * 480u, 0);
    }
    return shot;
}

// One screen of the game in-process on the headless platform: `Mode` is its
// mode class, built from `state`. Each run has a scratch folder of its own,
// which is the working directory while the screen runs.
template <class Mode>
class ModeScreenTest : public ::testing::Test {
protected:
    void TearDown() override { StopHeadlessPlatform(); }

    // Runs the screen on two idle frames, `script` and a quit; returns the
    // state the screen hands on. `prepare`, if set, fills the scratch folder first.
    GameState Run(const std::string& script) {
        folder = Scratch();
        fs::current_path(folder);
        if (prepare) prepare(folder);
        backend = &StartHeadlessPlatform("frames 2\n" + script + "quit\n");
        clickLatch = kLatchUp;
        GameState result;
        {
            Mode mode(state);
            result = mode.run();
        }
        fs::current_path(folder.parent_path().parent_path());
        return result;
    }

    GameState state = NewGameState();
    fs::path folder;
    HeadlessBackend* backend = nullptr;
    std::function<void(const fs::path&)> prepare;
};

}  // namespace townreplay
