// The sortie selection through its screen: choosing, cancelling, the limit
// of eight, the ascending slots, and what each caller's buttons do.
#include <gtest/gtest.h>

#include <vector>

#include "CampaignKit.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "screens/SortieSelection.h"

using namespace campaign;

namespace {

// Ten owned types: page 1 of the owned list shows 2, 5, 9, 14, 17 and page 2
// shows 23, 30, 41, 50, 59.
const std::vector<int> kOwned = {2, 5, 9, 14, 17, 23, 30, 41, 50, 59};

class SortieTest : public ScreenTest {
protected:
    GameState state = StateIn(SCENE_REQUEST_OFFICE);

    void SetUp() override {
        for (int& n : state.unitStock) n = 0;
        for (int t : kOwned) state.unitStock[t] = 3;
        state.officeStep = 5;
        state.guildStep = 5;
        for (int i = 0; i < kSortieSlots; ++i) state.sortie[i] = 40 + i;  // a previous battle's
    }

    void TearDown() override {
        gameWatch = GameWatch{};
        ScreenTest::TearDown();
    }
    // The screen as its caller runs it: the caller's step is its sortie step
    // (5), and the watch shows the caller's scene and the state.
    void RunScreen(int background, const SortieCaller& caller) {
        (caller.guild ? state.guildStep : state.officeStep) = 5;
        gameWatch.sceneId = caller.guild ? SCENE_GUILD : SCENE_REQUEST_OFFICE;
        gameWatch.state = &state;
        RunSortieSelection(state, background, caller);
        gameWatch = GameWatch{};
    }
    void Run(const std::string& script, const SortieCaller& caller) {
        Start("frames 1\n" + script);  // the screen is up before the first press
        RunScreen(-1, caller);
        ExpectEveryPressTaken();
    }

    std::vector<int> Sortie() const { return {state.sortie, state.sortie + kSortieSlots}; }
};

std::vector<int> Slots(std::vector<int> types) {
    types.resize(kSortieSlots, -1);
    return types;
}

}  // namespace

TEST_F(SortieTest, SlotsHoldTheChosenTypesAscendingWhateverTheOrderOfChoosing) {
    Run(SortieNextPage() + OwnedRow(4) + SortiePrevPage() + OwnedRow(3) + OwnedRow(0) +
            SortieNextPage() + OwnedRow(2) + SortieStart(),
        OfficeSortie());
    EXPECT_EQ(Sortie(), Slots({2, 14, 41, 59}));
    EXPECT_EQ(state.officeStep, 1);
    EXPECT_EQ(state.guildStep, 5);
}

TEST_F(SortieTest, EightAtMostAndCancellingAllowsAnotherChoice) {
    std::string choose;
    for (int row = 0; row < 5; ++row) choose += OwnedRow(row);
    choose += SortieNextPage();
    for (int row = 0; row < 5; ++row) choose += OwnedRow(row);  // 50 and 59 are ignored
    Run(choose + SortieStart(), OfficeSortie());
    EXPECT_EQ(Sortie(), Slots({2, 5, 9, 14, 17, 23, 30, 41}));

    StopHeadlessPlatform();
    backend = nullptr;
    // Cancelling the first chosen (type 2) makes room for 59.
    Run(choose + ChosenRow(0) + OwnedRow(4) + SortieStart(), OfficeSortie());
    EXPECT_EQ(Sortie(), Slots({5, 9, 14, 17, 23, 30, 41, 59}));
}

TEST_F(SortieTest, AChosenTypeCanBeChosenOnceAndComesBackWhenCancelled) {
    // Clicking the chosen row again adds nothing; cancelling it from the
    // right list and choosing it once more puts it back.
    Run(OwnedRow(1) + OwnedRow(1) + OwnedRow(1) + OwnedRow(3) + ChosenRow(0) + OwnedRow(1) +
            SortieStart(),
        OfficeSortie());
    EXPECT_EQ(Sortie(), Slots({5, 14}));
}

TEST_F(SortieTest, AChosenRowIsGreyedAndDoesNotReactToTheMouse) {
    const int faceX = 85, faceY = 95;  // inside row 0, left of its label
    Run("move 161 101\nframes 2\n", OfficeSortie());
    ASSERT_EQ(At(backend->LastFrame(), faceX, faceY), 0x0000FFu) << "an enabled row lights up";
    StopHeadlessPlatform();
    backend = nullptr;

    Run(OwnedRow(0) + "move 161 101\nframes 2\n", OfficeSortie());
    EXPECT_EQ(At(backend->LastFrame(), faceX, faceY), 0x000000u);
    EXPECT_EQ(Sortie(), Slots({})) << "closing the window leaves the slots cleared";
    EXPECT_EQ(state.officeStep, 5) << "and the caller's step alone";
}

TEST_F(SortieTest, BackLeavesEverySlotEmpty) {
    Run(OwnedRow(0) + OwnedRow(1) + SortieBack(), OfficeSortie());
    EXPECT_EQ(Sortie(), Slots({}));
    EXPECT_EQ(state.officeStep, 0);
}

TEST_F(SortieTest, WithNothingOwnedStartDoesNothingAndOnlyBackLeaves) {
    for (int& n : state.unitStock) n = 0;
    Run(OwnedRow(0) + SortieStart() + SortieStart() + SortieBack(), OfficeSortie());
    EXPECT_EQ(state.officeStep, 0);
    EXPECT_EQ(Sortie(), Slots({}));
}

TEST_F(SortieTest, TheGuildTakesTheFeeOnStartAndNothingOnBack) {
    state.money = 1500;
    // The guild's page buttons (narrower than the office's): page 2 starts with 23.
    Run(SortieNextPage() + OwnedRow(0) + SortieStart(), GuildSortie(1500, 0));
    EXPECT_EQ(Sortie(), Slots({23}));
    EXPECT_EQ(state.guildStep, 1);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.officeStep, 5);
    StopHeadlessPlatform();
    backend = nullptr;

    for (int back : {0, 4}) {
        SCOPED_TRACE(back);
        state.money = 1500;
        Run(OwnedRow(0) + SortieBack(), GuildSortie(1500, back));
        EXPECT_EQ(state.guildStep, back);
        EXPECT_EQ(state.money, 1500);
        StopHeadlessPlatform();
        backend = nullptr;
    }
}

TEST_F(SortieTest, TheChosenListHasARowPerChosenUnitAndNoneWhenAllAreCancelled) {
    // Frame 1 before any choice; each click takes three frames.
    for (long long frame : {1, 7, 10, 13}) CaptureFrame(frame);
    Start("frames 1\n" + OwnedRow(0) + OwnedRow(1) + ChosenRow(0) + ChosenRow(0));
    // A grey background, so rows that are gone leave no trace.
    const int background = MakeOffscreenImage(kScreenWidth, kScreenHeight);
    SetDrawTarget(background);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0x808080, 1);
    RunScreen(background, OfficeSortie());
    ExpectEveryPressTaken();

    // The white frames of the right list's first six rows (the unit panel
    // may cover the last two).
    auto rowsShown = [](const Frame& frame) {
        int rows = 0;
        for (int row = 0; row < 6; ++row) rows += At(frame, 451, 91 + 21 * row) == 0xFFFFFFu;
        return rows;
    };
    EXPECT_EQ(rowsShown(Captured(1)), 6) << "empty rows before the first choice";
    EXPECT_EQ(rowsShown(Captured(7)), 2) << "two chosen";
    EXPECT_EQ(rowsShown(Captured(10)), 1) << "one cancelled";
    EXPECT_EQ(rowsShown(Captured(13)), 0) << "all cancelled";
    EXPECT_EQ(At(Captured(13), 451, 91), 0x808080u);
}
