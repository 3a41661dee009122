// Customs through its screen: which dialogue each visit shows, how many
// clicks it takes to leave, and which permits are granted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CampaignKit.h"
#include "core/Constants.h"
#include "shell/ModeRegistry.h"
#include "core/SceneId.h"
#include "screens/CustomsMode.h"

using namespace campaign;

namespace {

// With n = 0 the script is a single frame without input, so the mode only gets to show its opening
// line.
std::string Clicks(int n) {
    std::string script;
    for (int i = 0; i < n; ++i) script += Click(320, 240);
    return script + "frames 1\n";  // then the window closes
}

class CustomsTest : public ScreenTest {
protected:
    // Runs customs with `clicks` clicks, then the window closes.
    GameState Visit(const GameState& state, int clicks) {
        // A test may visit more than once, so a platform still running from the last visit is
        // stopped before Start sets up the next with its own script.
        if (backend != nullptr) StopHeadlessPlatform();
        Start(Clicks(clicks));
        return RunMode<CustomsMode>(state);
    }
};

struct VisitCase {
    const char* what;
    int city;
    int rank;
    bool allUnits;
    int lines;     // clicks the dialogues take
    int dest;      // the permit the city's rule opens, -1 none
    bool granted;  // the permit afterwards
};

}  // namespace

TEST_F(CustomsTest, EachVisitSaysItsLinesGrantsWhatIsDueAndReturnsToTown) {
    const std::vector<VisitCase> visits = {
        {"rank rule refused", 0, 0, false, 2, 1, false},
        {"rank rule granted at its rank", 0, 1, false, 2, 1, true},
        {"rank rule granted above it", 3, 9, false, 2, 4, true},
        {"rank rule refused one below", 3, 3, false, 2, 4, false},
        {"all-units rule refused", 9, 10, false, 2, 10, false},
        {"all-units rule granted", 9, 10, true, 2, 10, true},
        {"a city without rules", 10, 10, true, 1, -1, false},
    };
    for (const VisitCase& v : visits) {
        SCOPED_TRACE(v.what);
        GameState state = StateIn(SCENE_CUSTOMS);
        state.cityIndex = v.city;
        state.rank = v.rank;
        // The player holds the permit of the city they stand in; the loop below expects it to
        // survive the visit.
        state.permit[v.city] = 1;
        if (v.allUnits) {
            for (int& n : state.unitStock) n = 1;
        } else {
            // One type at zero is enough to fail the all-units rule, whatever the rest of the
            // stock holds.
            state.unitStock[kUnitTypeCount - 1] = 0;
        }

        const GameState left = Visit(state, v.lines);
        EXPECT_EQ(left.sceneId, SCENE_TOWN);
        for (int c = 0; c < kCityCount; ++c) {
            // Only the destination follows `granted`; every other city must keep the permit it
            // came with. With dest -1 no city matches, so the whole array has to be unchanged.
            const int expected = c == v.dest ? (v.granted ? 1 : 0) : state.permit[c];
            EXPECT_EQ(left.permit[c], expected) << c;
        }

        // Visit leaves `state` untouched, so this run starts from the same point as the first. For
        // the city without rules it makes 0 clicks.
        const GameState stopped = Visit(state, v.lines - 1);
        EXPECT_EQ(stopped.sceneId, SCENE_CUSTOMS) << "one click fewer leaves a line unread";
    }
}

TEST_F(CustomsTest, TheRefusalNamesTheRankToComeBackWith) {
    GameState state = StateIn(SCENE_CUSTOMS);
    state.cityIndex = 2;  // to アンガラ at rank 3
    state.rank = 2;
    state.permit[2] = 1;
    // Frame 1 is drawn before the click takes effect and holds the first line; the click then
    // brings up the second, which is still showing in the last frame.
    CaptureFrame(1);
    Start(Clicks(1));
    const GameState left = RunMode<CustomsMode>(state);
    EXPECT_EQ(left.permit[3], 0);
    const Frame first = Captured(1);
    const Frame second = backend->LastFrame();
    EXPECT_EQ(first, DialogueFrame("まだ条件未達成ですね"));
    EXPECT_EQ(second,
              DialogueFrame(std::string("ランクが「") + kRankNames[3] + "」になったら来てください"));
}

TEST_F(CustomsTest, AfterAGrantTheNextVisitSaysThePermitWasIssued) {
    GameState state = StateIn(SCENE_CUSTOMS);
    state.rank = 1;
    CaptureFrame(1);
    CaptureFrame(4);
    Start(Clicks(2));
    // The result replaces `state`, so the permit granted here is carried into the visits below.
    state = RunMode<CustomsMode>(state);
    ASSERT_EQ(state.permit[1], 1);
    EXPECT_EQ(Captured(1), DialogueFrame("条件を達成したようですね"));
    EXPECT_EQ(Captured(4), DialogueFrame(std::string(kCityNames[1]) + "への地図をお受け取りください"));

    // The finished visit moved the scene on to the town, so it is set back before customs is
    // entered again.
    state.sceneId = SCENE_CUSTOMS;
    StopHeadlessPlatform();
    Start("frames 1\n");
    const GameState again = RunMode<CustomsMode>(state);
    EXPECT_EQ(backend->LastFrame(), DialogueFrame("既に通行許可は発行されています。"));
    EXPECT_EQ(again.sceneId, SCENE_CUSTOMS);

    const GameState left = Visit(state, 1);
    EXPECT_EQ(left.sceneId, SCENE_TOWN);
    EXPECT_EQ(0, std::memcmp(&left.permit, &state.permit, sizeof state.permit));
}

TEST_F(CustomsTest, ClosingTheWindowKeepsAPermitAlreadyGranted) {
    GameState state = StateIn(SCENE_CUSTOMS);
    state.rank = 5;
    // No click is made, so the permit must be granted before the dialogue is read through, not at
    // its end.
    const GameState closed = Visit(state, 0);
    EXPECT_EQ(closed.permit[1], 1);
    EXPECT_EQ(closed.sceneId, SCENE_CUSTOMS);
}

TEST(PermitRuleTest, AnUnknownKindIsNeverGranted) {
    GameState state = NewGameState();
    for (int& n : state.unitStock) n = 1;
    // Top rank and a full stock would satisfy either condition, which leaves the kind as the only
    // reason to refuse.
    state.rank = 10;
    PermitRule rule;
    SetDestination(rule, 4);
    rule.refusal = {"no"};
    for (int kind : {kPermitNoCondition, 0, 3}) {
        rule.kind = kind;
        EXPECT_EQ(ApplyPermitRule(rule, state), std::vector<std::string>{"no"});
        EXPECT_EQ(state.permit[4], 0);
    }
}
