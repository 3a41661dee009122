// The screens' buttons by name, as replay scripts press them
// ("press title.new_game"): SCREEN.BUTTON, one name for each button of
// ScreenButtons.h, of the battle panel and for the dialogue box. Where a
// named button stands and whether it is on screen is read from the running
// game (its watch) when it is pressed: the town menu's buttons move with the
// facilities of the town, the sortie screen's page buttons with its caller.
//
//   title.new_game title.continue title.quit (with the Guide, on the desktop)
//   file.slot1 .. file.slot8  file.back  file.save_tab file.load_tab (town)
//   map.ural map.murray ... map.yukon   a city's marker, once it is permitted
//   town.store town.office town.guild town.customs town.game_data
//   town.status town.leave              shown as the town has them
//   status.row1..5 status.prev_page status.next_page status.back
//   store.row1..5 store.prev_page store.next_page store.buy_tab
//   store.sell_tab store.back
//   office.row1..5 office.prev_page office.next_page office.back
//   guild.row1..10 (the exams offered) guild.back
//   sortie.owned1..5 sortie.chosen1..8 sortie.prev_page sortie.next_page
//   sortie.start sortie.back
//   battle.slot1..8 battle.next_wave battle.speed1x battle.speed2x
//   battle.speed4x battle.speed8x battle.recall battle.upgrade (a unit chosen)
//   confirm.yes confirm.no   the Guide's question; while it is up, the only
//                   buttons shown
//   dialogue.next   the dialogue box; it and a battle's or a facility's
//                   result box take a click anywhere, so it is never refused
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/CityTable.h"
#include "core/Watch.h"
#include "ui/ScreenRect.h"

// True for a name of the table.
bool IsButtonName(const std::string& name);

using NamedPoints = std::vector<std::pair<std::string, ScreenPoint>>;

// A named button as the game stands: on screen, with the point a player
// presses (its middle), or not, with why.
struct ButtonSpot {
    bool shown = false;
    ScreenPoint at;
    std::string absence;  // when not shown: "not on screen: ...", or no such name
};
ButtonSpot FindButton(const std::string& name, const GameWatch& watch);
// Every button on screen now with its middle, in the table's order (each
// screen's first is its main action), but the dialogue box's; while the
// Guide asks, its answers alone.
NamedPoints ShownButtons(const GameWatch& watch);

// Every button that stands in one place, with its middle: all but the town
// menu's and the sortie screen's page buttons (those of the office here).
NamedPoints FixedButtonPoints();
// The town menu of a city: each shown button with its middle, top first.
NamedPoints TownMenuPoints(const City& city, int clearCount);
// The names of the cities' markers, by city index ("ural" for map.ural).
const char* CityButtonName(int city);
