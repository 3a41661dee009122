// The file screen on its own: when the three operations of the host are
// called, what a slot click saves or loads, and that one frame acts on one
// slot at most.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"
#include "screens/SaveLoad.h"
#include "core/SceneId.h"
#include "tests/screens/TownReplayKit.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

namespace {

class RecordingHost : public SaveLoad {
public:
    void onBeforeSave() override {
        calls += "save;";
        if (targetState != nullptr) targetState->townStep = 1;  // as the town does
    }
    void onLoaded() override { calls += "loaded;"; }
    void onBack() override { calls += "back;"; }
    std::string calls;
};

class SaveLoadScreen : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Scratch();
        previous = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        gameWatch = GameWatch{};
        StopHeadlessPlatform();
        fs::current_path(previous);
    }
    // The platform comes first: the screen creates its fonts when it is built.
    // The watch shows the title, whose file screen this is, so its buttons
    // are pressed by name.
    void Start(const std::string& script) {
        FindButtonsInTheGame(StartHeadlessPlatform("frames 1\n" + script + "quit\n"));
        gameWatch.sceneId = SCENE_TITLE;
        gameWatch.state = &title;
        clickLatch = kLatchUp;
    }
    // Runs the screen like a host does until it reports done or the script
    // ends; returns what the last step returned.
    bool Run(RecordingHost& host, int mode) {
        SetDrawTarget(BACK);
        bool done = false;
        while (!done && PumpMessages() != -1) {
            done = host.FileScreenStep(mode);
            if (!done) PresentFrame();
        }
        SetDrawTarget(FRONT);
        return done;
    }
    fs::path folder, previous;
    GameState title = NewGameState();
};

GameState Sample(int money) {
    GameState state = NewGameState();
    state.sceneId = SCENE_TOWN;
    state.money = money;
    state.townStep = 7;
    return state;
}

}  // namespace

TEST_F(SaveLoadScreen, SavingCallsTheHostFirstAndWritesItsState) {
    GameState state = Sample(321);
    {
        Start(Slot(7));
    RecordingHost host;
        host.targetState = &state;
        EXPECT_TRUE(Run(host, kFileScreenSave));
        EXPECT_EQ(host.calls, "save;");
    }
    const GameState saved = SavedState(folder, 7);
    EXPECT_EQ(saved.money, 321);
    EXPECT_EQ(saved.townStep, 1);  // changed by the host before writing
}

TEST_F(SaveLoadScreen, LoadingReplacesTheWholeStateThenCallsTheHost) {
    GameState stored = Sample(999);
    stored.cityIndex = 6;
    stored.unitStock[44] = 12;
    PutSave(folder, 8, stored);
    GameState state = Sample(1);
    Start(Slot(8));
    RecordingHost host;
    host.targetState = &state;
    EXPECT_TRUE(Run(host, kFileScreenLoad));
    EXPECT_EQ(host.calls, "loaded;");
    EXPECT_TRUE(SameRecord(state, stored));
}

TEST_F(SaveLoadScreen, AnEmptySlotInLoadModeEndsTheStepWithoutAChange) {
    GameState state = Sample(5);
    const GameState before = state;
    Start(Slot(2));
    RecordingHost host;
    host.targetState = &state;
    EXPECT_TRUE(Run(host, kFileScreenLoad));
    EXPECT_EQ(host.calls, "");
    EXPECT_TRUE(SameRecord(state, before));
}

TEST_F(SaveLoadScreen, BackCallsTheHostAndWritesNothing) {
    GameState state = Sample(5);
    Start(FileBack());
    RecordingHost host;
    host.targetState = &state;
    EXPECT_TRUE(Run(host, kFileScreenSave));
    EXPECT_EQ(host.calls, "back;");
    EXPECT_TRUE(fs::is_empty(folder / "sav"));
}

TEST_F(SaveLoadScreen, OneFrameActsOnOneSlotAtMost) {
    GameState state = Sample(5);
    Start(Slot(1));
    RecordingHost host;
    host.targetState = &state;
    // Slot 2 moved onto slot 1: both report the same click.
    host.slotButtons[1].x = host.slotButtons[0].x;
    host.slotButtons[1].y = host.slotButtons[0].y;
    EXPECT_TRUE(Run(host, kFileScreenSave));
    EXPECT_EQ(host.calls, "save;");
    EXPECT_TRUE(fs::exists(folder / "sav" / "01.sav"));
    EXPECT_FALSE(fs::exists(folder / "sav" / "02.sav"));
}

TEST_F(SaveLoadScreen, TheSlotButtonsAreLabelledAndPlacedInTwoColumns) {
    Start("");
    RecordingHost host;
    EXPECT_EQ(host.slotButtons[0].label, "ファイル01");
    EXPECT_EQ(host.slotButtons[7].label, "ファイル08");
    EXPECT_EQ(host.slotButtons[3].x, 220);
    EXPECT_EQ(host.slotButtons[3].y, 432);
    EXPECT_EQ(host.slotButtons[4].x, 320);
    EXPECT_EQ(host.slotButtons[4].y, 360);
    EXPECT_EQ(host.backButton.x, 520);
    EXPECT_EQ(host.backButton.y, 440);
    EXPECT_EQ(host.saveFolderPath, "sav");
}

TEST_F(SaveLoadScreen, SavesAndLoadsInAWorkingFolderDeeperThanThePathLimit) {
    // Folders are made and entered one by one, by relative names: the whole
    // path grows past the 4096 bytes a system call accepts.
    const std::string level(200, 'd');
    size_t length = folder.string().size();
    int depth = 0;
    while (length <= 4600) {
        ASSERT_EQ(::mkdir(level.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(level.c_str()), 0);
        length += level.size() + 1;
        ++depth;
    }
    GameState state = Sample(4321);
    GameState loaded = Sample(0);
    {
        Start(Slot(1));
        RecordingHost host;
        host.targetState = &state;
        EXPECT_TRUE(Run(host, kFileScreenSave));
    }
    StopHeadlessPlatform();
    {
        Start(Slot(1));
        RecordingHost host;
        host.targetState = &loaded;
        EXPECT_TRUE(Run(host, kFileScreenLoad));
        EXPECT_EQ(host.calls, "loaded;");
    }
    EXPECT_EQ(loaded.money, 4321);
    struct stat info;
    EXPECT_EQ(::stat("sav/01.sav", &info), 0);
    EXPECT_EQ(info.st_size, 353);

    // Out again the same way; the folders go with it.
    ::unlink("sav/01.sav");
    ::rmdir("sav");
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(::chdir(".."), 0);
        EXPECT_EQ(::rmdir(level.c_str()), 0);
    }
}

TEST_F(SaveLoadScreen, APipeAsASlotShowsNoDataAndLoadsNothing) {
    ASSERT_EQ(::mkfifo("sav/01.sav", 0600), 0);
    GameState state = Sample(55);
    const GameState before = state;
    ::alarm(20);  // a read that blocks ends the test run instead of hanging it
    {
        Start(PointAtSlot(1) + Slot(1));
        RecordingHost host;
        host.targetState = &state;
        EXPECT_TRUE(Run(host, kFileScreenLoad));
        EXPECT_EQ(host.calls, "");
    }
    ::alarm(0);
    EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0);
}
