// The request office: the missions the city offers to a defender of the
// player's rank, with map previews; a picked mission goes through the sortie
// selection into a battle, and a won battle pays the reward. After the
// city's missions come the player's own from the missions folder, marked as
// custom: they pay nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/Handles.h"
#include "content/CityTable.h"
#include "content/CustomMissions.h"
#include "content/Stage.h"
#include "core/GameState.h"

// officeStep values.
constexpr int kOfficeList = 0;
constexpr int kOfficeBattle = 1;
constexpr int kOfficeWon = 2;
constexpr int kOfficeLost = 3;
constexpr int kOfficeLeave = 4;
constexpr int kOfficeSortie = 5;

// The missions of a city open to a rank, in the city's order.
std::vector<Stage> OfferedMissions(const City& city, int rank);
// The list text of a mission: its name, " ： " and the reward in G.
std::string MissionListText(const Stage& mission);
// The list text of a player's mission: its title, " ： " and the custom
// mark, the title cut short with "…" where the row of `width` pixels in
// `font` would not hold it.
std::string CustomListText(const CustomMission& mission, int font, int width);

class RequestOfficeMode {
public:
    explicit RequestOfficeMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

private:
    void MissionList();
    void Fight();
    void Won();
    void Lost();
    bool CustomPicked() const { return static_cast<size_t>(selected_) >= cityMissions_; }

    GameState state_;
    std::vector<Stage> missions_;  // the city's, then the player's own
    std::vector<CustomMission> custom_;
    size_t cityMissions_ = 0;
    int selected_ = 0;
    ImageHandle background_;
    std::string music_;
    int entrySceneId_ = 0;
};
