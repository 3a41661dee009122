// The request office: the missions the city offers to a defender of the
// player's rank, with map previews; a picked mission goes through the sortie
// selection into a battle, and a won battle pays the reward.
#pragma once

#include <string>
#include <vector>

#include "platform/Handles.h"
#include "content/CityTable.h"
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

    GameState state_;
    std::vector<Stage> missions_;
    int selected_ = 0;
    ImageHandle background_;
    std::string music_;
    int entrySceneId_ = 0;
};
