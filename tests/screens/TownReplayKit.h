// Helpers for the end-to-end tests that run the whole game as the player
// would: the game headless in a scratch folder, as karsolde-replay runs it,
// driven by a replay script that presses the screens' buttons by name; the
// save files and PNG shots it leaves behind are then read back.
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
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleSim.h"
#include "content/CityTable.h"
#include "platform/headless/HeadlessStart.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "shell/ModeRegistry.h"
#include "shell/ProgramEntry.h"
#include "tests/support/Files.h"
#include "tests/support/Pixels.h"
#include "tests/support/ReplayLines.h"
#include "tools/replay/ReplayRun.h"
#include "screens/ScreenButtons.h"
#include "ui/ClickLatch.h"

namespace townreplay {

namespace fs = std::filesystem;
using namespace testsupport;

inline std::string TakeShot(const std::string& file) { return "shot " + file + "\n"; }

// Title.
inline std::string NewGame() { return PressAndWait("title.new_game"); }
inline std::string Continue() { return PressAndWait("title.continue"); }
// World map: a city's marker, by the city's name on the map ("ural").
inline std::string TravelTo(const std::string& city) { return PressAndWait("map." + city); }
// Town: clicks the dialogue away; a button of the menu by name ("store",
// "game_data"), wherever the town shows it.
inline std::string DismissWelcome() { return PressAndWait("dialogue.next"); }
inline std::string TownButton(const std::string& button) { return PressAndWait("town." + button); }
// The save/load sub-screen of the town.
inline std::string LoadTab() { return PressAndWait("file.load_tab"); }
// File screen: slots 1..8 and back.
inline std::string Slot(int slot) { return PressAndWait("file.slot" + std::to_string(slot)); }
inline std::string PointAtSlot(int slot) { return MoveAndWait(Middle(file_buttons::Slot(slot - 1))); }
inline std::string FileBack() { return PressAndWait("file.back"); }

// The game's folder for the running test: its scratch folder, with an empty sav/.
inline fs::path Scratch() {
    const fs::path folder = ScratchFolder();
    fs::create_directories(folder / "sav");
    return folder;
}

// What the game's watch (core/Watch.h) showed as the replay took a shot: the
// scene whose mode ran, that mode's state, and the battle if one was on.
struct Watched {
    int sceneId = -1;
    GameState state = {};    // all zero between two modes
    bool battleWon = false;  // a battle was on, every wave in and beaten
    bool inBattle = false;   // a battle was on
    bool asking = false;     // the Guide's yes/no question was up
};
// By the shot's file name; a shot the replay never reached is not there.
using WatchAtShots = std::map<std::string, Watched>;

inline Watched WatchNow() {
    Watched now;
    now.sceneId = gameWatch.sceneId;
    if (gameWatch.state != nullptr) now.state = *gameWatch.state;
    now.battleWon = gameWatch.battle != nullptr && gameWatch.battle->IsWon();
    now.inBattle = gameWatch.battle != nullptr;
    now.asking = gameWatch.asking;
    return now;
}

// Runs the whole game on `script` in `folder` as karsolde-replay would, in
// this process: the game's current folder is `folder` meanwhile, and what it
// says on stderr lands in folder/stderr.txt. Returns the replay tool's exit
// code (2: the script does not parse or presses an unknown name; 4: a shot
// could not be written or a pressed button was not on screen; a stalled game
// ends the test's process with 3, as it ends the tool). With
// `watched`, keeps what the watch showed
// at every shot: a shot is of the frame presented last, and the replay takes
// it as soon as that frame is presented, after all the frames before it in
// the script.
inline int RunReplay(const fs::path& folder, const std::string& script,
                     WatchAtShots* watched = nullptr) {
    std::ofstream(folder / "script.txt") << script;
    ReplayScript parsed;
    int line = 0;
    std::string message;
    if (!ParseReplayScriptAndNames(script, parsed, line, message)) {
        std::ofstream(folder / "stderr.txt") << "replay line " << line << ": " << message << "\n";
        return 2;
    }
    std::map<long long, std::vector<std::string>> shotsAfterFrame;
    long long frames = 0;
    for (const ReplayStep& step : parsed.steps) {
        if (step.kind == ReplayStep::Frames) frames += step.count;
        if (step.kind == ReplayStep::Shot) shotsAfterFrame[frames].push_back(step.file);
    }
    auto backend = std::make_unique<HeadlessBackend>(std::move(parsed));
    FindButtonsInTheGame(*backend);
    if (watched != nullptr) {
        backend->SetFrameHook([&](HeadlessBackend& b) {
            const auto shots = shotsAfterFrame.find(b.FramesPresented());
            if (shots == shotsAfterFrame.end()) return;
            for (const std::string& file : shots->second) (*watched)[file] = WatchNow();
        });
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
    const HeadlessBackend& played = *backend;
    UseBackend(std::move(backend));
    const int exitCode = ReplayExitCode(GameMain(), played);
    UseBackend(nullptr);
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    fs::current_path(previous);
    return exitCode;
}

// A game saved in the town menu of `city`, with the permits and visits of
// every city up to it.
inline GameState SavedInTown(int city, int rank, int money) {
    GameState state = NewGameState();
    state.sceneId = SCENE_TOWN;
    state.townStep = 1;
    state.cityIndex = city;
    state.rank = rank;
    state.money = money;
    for (int c = 0; c <= city; ++c) state.permit[c] = state.visited[c] = 1;
    return state;
}
// A rank 4 game in Zambezi, city 4, with 8888 G.
inline GameState ZambeziSave() { return SavedInTown(4, 4, 8888); }

// Puts a save file holding `state` into the folder's sav/ as slot `slot`.
inline void PutSave(const fs::path& folder, int slot, const GameState& state) {
    WriteFile(folder / "sav" / SaveFileName(slot), EncodeSaveFile(state));
}

// The record of a save file the game wrote, checked to be a full save file.
inline GameState SavedState(const fs::path& folder, int slot) {
    const std::string bytes = ReadFile(folder / "sav" / SaveFileName(slot));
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

// One screen of the game in-process on the headless platform: `Mode` is its
// mode class, built from `state` and run as the game runs it (the watch shows
// it, so buttons are pressed by name). Each run has a scratch folder of its
// own, which is the working directory while the screen runs.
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
        FindButtonsInTheGame(*backend);
        clickLatch = kLatchUp;
        const GameState result = RunMode<Mode>(state);
        fs::current_path(folder.parent_path().parent_path());
        EXPECT_EQ(backend->FailedPresses(), refusedPresses) << "pressed buttons not on screen";
        return result;
    }

    GameState state = NewGameState();
    fs::path folder;
    HeadlessBackend* backend = nullptr;
    std::function<void(const fs::path&)> prepare;
    int refusedPresses = 0;  // how many presses of a run find their button off screen
};

}  // namespace townreplay
