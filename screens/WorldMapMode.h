// The world map (scene 1): a marker for every city the player holds a travel
// permit for, roads between permitted cities, and travel by clicking a marker.
#pragma once

#include "platform/Handles.h"
#include "content/CityTable.h"
#include "core/GameState.h"

class WorldMapMode {
public:
    explicit WorldMapMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

    static constexpr int kMapScreen = 2;

    ImageHandle mapImage;
    CityTable cities;
    int mouseX = 0, mouseY = 0;
    int entrySceneId = 0;
    int mapStep = kMapScreen;

private:
    GameState state_;
    void RunMapScreen();
    void UpdateShownCities();
    void DrawCities(int nameFont) const;
    void DrawNameBeside(const City& city, int nameFont) const;
};

// Marker colours.
constexpr unsigned kCurrentCityFrame = 0xDD2222;
constexpr unsigned kCityFrame = 0xFFFFFF;
constexpr unsigned kHoveredCityFrame = 0xFF0000;
constexpr unsigned kVisitedCityFace = 0x229922;
constexpr unsigned kNewCityFace = 0x00FF00;
