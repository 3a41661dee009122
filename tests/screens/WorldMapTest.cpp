// The world map in-process: markers only for permitted cities, roads between
// them, marker colours, the hovered name, and travel on a fresh press inside
// a marker.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessStart.h"
#include "core/SceneId.h"
#include "screens/TownMode.h"
#include "screens/WorldMapMode.h"
#include "TownReplayKit.h"
#include "ui/ClickLatch.h"

using namespace townreplay;

namespace {

class WorldMap : public ModeScreenTest<WorldMapMode> {
protected:
    WorldMap() { state.sceneId = SCENE_WORLD_MAP; }
    Picture Shot(const std::string& name) const { return ReadShot(folder / name); }
};

// Markers: Ural (100, 100), Murray (150, 50), Paraná (200, 100), Angara (220, 160).
constexpr uint32_t kGreen = 0x00FF00, kDarkGreen = 0x229922;

}  // namespace

TEST_F(WorldMap, ANewGameShowsOnlyUralAndTravelsThere) {
    const GameState result = Run(MoveAndWait(300, 300) + TakeShot("start.png") + TravelTo("ural"));
    EXPECT_EQ(result.cityIndex, 0);
    EXPECT_EQ(result.sceneId, SCENE_TOWN);

    const Picture start = Shot("start.png");
    EXPECT_EQ(start.At(108, 108), kGreen);             // not visited yet
    EXPECT_EQ(start.At(98, 98), kCurrentCityFrame);    // the current city
    EXPECT_NE(start.At(158, 58), kGreen);              // Murray has no permit
    EXPECT_NE(start.At(133, 83), 0xFFFFFFu);           // so no road to it
    // The instruction panel.
    EXPECT_EQ(start.At(180, 10), 0xFFFFFFu);
    EXPECT_EQ(start.At(459, 59), 0xFFFFFFu);
}

TEST_F(WorldMap, PermittedCitiesHaveMarkersRoadsAndColours) {
    state.cityIndex = 1;
    state.permit[1] = state.permit[2] = 1;
    state.visited[0] = state.visited[1] = 1;
    const GameState result = Run(MoveAndWait(300, 300) + TakeShot("map.png") + MoveAndWait(208, 108) +
                                 TakeShot("hover.png"));
    EXPECT_EQ(result.sceneId, SCENE_WORLD_MAP);  // closed without travelling

    const Picture map = Shot("map.png");
    EXPECT_EQ(map.At(108, 108), kDarkGreen);          // visited
    EXPECT_EQ(map.At(98, 98), kCityFrame);
    EXPECT_EQ(map.At(158, 58), kDarkGreen);
    EXPECT_EQ(map.At(148, 48), kCurrentCityFrame);
    EXPECT_EQ(map.At(208, 108), kGreen);              // permitted, not visited
    EXPECT_EQ(map.At(198, 98), kCityFrame);
    EXPECT_NE(map.At(228, 168), kGreen);              // Angara: no permit
    EXPECT_EQ(map.At(133, 83), 0xFFFFFFu);            // road Ural - Murray
    EXPECT_EQ(map.At(183, 83), 0xFFFFFFu);            // road Murray - Paraná
    EXPECT_NE(map.At(218, 138), 0xFFFFFFu);           // no road to Angara

    const Picture hover = Shot("hover.png");
    EXPECT_EQ(hover.At(198, 98), kHoveredCityFrame);
    EXPECT_EQ(hover.At(148, 48), kCurrentCityFrame);
    EXPECT_GT(hover.Lit(500, 10, 640, 30), 20);       // the name, top right
}

TEST_F(WorldMap, TravelNeedsAFreshPressStrictlyInsideAPermittedMarker) {
    state.permit[2] = 1;
    struct Case {
        const char* name;
        std::string script;
        int city;  // -1: no travel
    };
    const Case cases[] = {
        {"inside Parana", ClickAndWait(201, 101), 2},
        {"on the marker's edge", ClickAndWait(200, 108) + ClickAndWait(216, 108) + ClickAndWait(208, 100), -1},
        {"a city without permit", ClickAndWait(228, 168), -1},
        {"pressed outside, held onto the marker",
         "move 300 300\nframes 1\npress\nframes 2\nmove 208 108\nframes 3\n", -1},
        {"held, released, pressed again",
         "move 300 300\nframes 1\npress\nframes 2\nmove 208 108\nframes 3\nrelease\nframes 1\n"
         "press\nframes 2\n",
         2},
    };
    for (const Case& c : cases) {
        const GameState result = Run(c.script);
        if (c.city == -1) {
            EXPECT_EQ(result.sceneId, SCENE_WORLD_MAP) << c.name;
            EXPECT_EQ(result.cityIndex, 0) << c.name;
        } else {
            EXPECT_EQ(result.sceneId, SCENE_TOWN) << c.name;
            EXPECT_EQ(result.cityIndex, c.city) << c.name;
        }
        StopHeadlessPlatform();
    }
    StartHeadlessPlatform("quit\n");  // for TearDown
}

TEST_F(WorldMap, LeavingATownOverAMarkerShowsTheMapFirst) {
    // Yukon's menu: office, game data, status, leave; "町を出る" covers
    // (5, 95)-(145, 125), over Ural's marker.
    folder = Scratch();
    fs::current_path(folder);
    backend = &StartHeadlessPlatform("frames 2\n" + ClickAndWait(108, 108) + TakeShot("map.png") + "quit\n");
    clickLatch = kLatchUp;
    GameState yukon = NewGameState();
    yukon.sceneId = SCENE_TOWN;
    yukon.cityIndex = 10;
    yukon.permit[10] = yukon.visited[10] = 1;
    GameState left;
    {
        TownMode town(yukon);
        left = town.run();
    }
    ASSERT_EQ(left.sceneId, SCENE_WORLD_MAP);
    GameState result;
    {
        WorldMapMode map(left);
        result = map.run();
    }
    fs::current_path(folder.parent_path().parent_path());

    EXPECT_EQ(result.sceneId, SCENE_WORLD_MAP) << "the press that left the town travelled";
    EXPECT_EQ(result.cityIndex, 10);
    const Picture map = Shot("map.png");
    EXPECT_EQ(map.At(98, 98), kHoveredCityFrame);  // Ural under the mouse
    EXPECT_EQ(map.At(180, 10), 0xFFFFFFu);         // the instruction panel
}
