// Customs: on entry every permit rule of the city is checked, each permit
// whose condition is met is granted, and a dialogue tells the player what
// was granted or what is still missing. Then back to the town.
#pragma once

#include <string>
#include <vector>

#include "platform/Handles.h"
#include "content/CityTable.h"
#include "core/GameState.h"
#include "core/TextMark.h"

// Said when no rule of the city was pending.
inline constexpr const char* kAlreadyIssuedLine = N_("既に通行許可は発行されています。");

// Checks one rule against the state: when its condition holds, grants the
// permit in `state` and returns the grant lines, otherwise the refusal
// lines. A rule of a kind other than rank or all-units is never granted.
std::vector<std::string> ApplyPermitRule(const PermitRule& rule, GameState& state);

class CustomsMode {
public:
    explicit CustomsMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

private:
    void Check();

    GameState state_;
    std::vector<PermitRule> permits_;
    std::string music_;
    ImageHandle background_;
    int entrySceneId_ = 0;
    int customsStep_ = 0;  // 0 check the rules, 1 leave
};
