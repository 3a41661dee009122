// The status screen: the numbered unit list, the starting resources, and the
// screen itself opened from the town menu.
#include <gtest/gtest.h>

#include "content/UnitTable.h"
#include "platform/headless/HeadlessStart.h"
#include "core/SceneId.h"
#include "screens/StatusScreen.h"
#include "screens/TownMode.h"
#include "TownReplayKit.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

TEST(StatusRows, EveryTypeKeepsItsNumberedPlace) {
    const std::vector<UnitType> units = BuildUnitRows();
    GameState state = NewGameState();
    state.unitStock[1] = 0;
    state.unitStock[36] = 2;
    const std::vector<StatusRow> rows = StatusUnitRows(state, units);
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows[0].text, "1." + units[0].name);
    EXPECT_TRUE(rows[0].owned);
    EXPECT_EQ(rows[1].text, "2.------");
    EXPECT_FALSE(rows[1].owned);
    EXPECT_EQ(rows[36].text, "37." + units[36].name);  // page 8 of five rows
    EXPECT_TRUE(rows[36].owned);
    EXPECT_EQ(rows[59].text, "60.------");
}

namespace {

class StatusScreen : public ModeScreenTest<TownMode> {
protected:
    StatusScreen() {
        state.sceneId = SCENE_TOWN;
        state.visited[0] = 1;
        state.unitStock[36] = 3;
    }
};

std::string OpenStatus() { return TownButton("status"); }
std::string StatusBack() { return PressAndWait("status.back"); }
std::string NextPage() { return PressAndWait("status.next_page"); }
std::string PointAtListRow(int k) { return MoveAndWait(120, 161 + 13 + 26 * k); }

}  // namespace

TEST_F(StatusScreen, ShowsOwnedTypesWithTheirPanelAndChangesNothing) {
    std::string pages;
    for (int i = 0; i < 7; ++i) pages += NextPage();
    const GameState result = Run(OpenStatus() + TakeShot("status.png") + pages +
                                 PointAtListRow(0) + TakeShot("unowned.png") + PointAtListRow(1) +
                                 TakeShot("owned.png") + StatusBack() + TownButton("leave"));
    // Back in the menu, and on to the world map; nothing else changed.
    GameState expected = state;
    expected.sceneId = SCENE_WORLD_MAP;
    expected.townStep = kTownLeave;  // the last button clicked
    EXPECT_TRUE(SameRecord(result, expected));

    const Picture status = ReadShot(folder / "status.png");
    EXPECT_EQ(status.At(40, 50), 0xFFFFFFu);
    EXPECT_EQ(status.At(41, 51), 0x111111u);
    EXPECT_EQ(status.At(500, 440), 0xFFFFFFu);   // back button
    EXPECT_EQ(status.At(450, 140), 0xFFFFFFu);   // city column
    EXPECT_EQ(status.At(569, 360), 0xFFFFFFu);   // eleventh cell's frame
    // Page 8: row 0 is type 36 (not owned, no panel), row 1 is type 37.
    EXPECT_NE(ReadShot(folder / "unowned.png").At(201, 151), 0x050505u);
    const Picture owned = ReadShot(folder / "owned.png");
    EXPECT_EQ(owned.At(200, 150), 0xFFFFFFu);
    EXPECT_EQ(owned.At(201, 151), 0x050505u);
}
