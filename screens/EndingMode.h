// The ending: a congratulation, the credits scrolling over the darkened
// world map, the production credit, the fade of picture and music; then the
// completion is counted and the title comes back. It runs on its own; only
// closing the window cuts it short.
#pragma once

#include "platform/Handles.h"
#include "core/GameState.h"

// One credit: a category line and a credited-name line.
struct CreditEntry {
    const char* category;
    const char* name;
};

inline constexpr int kCreditCount = 6;
extern const CreditEntry kCredits[kCreditCount];
extern const char* const kProductionCredit;
extern const char* const kCongratulation;

class EndingMode {
public:
    explicit EndingMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

private:
    // Each returns false when the window was closed.
    bool Congratulate();
    bool ScrollCredits();
    bool ProductionCreditAndFade();
    void DrawBackground();
    bool ShowFrame();  // PresentFrame, then whether the window is still open

    GameState state_;
    FontHandle bigFont_;    // 20 point
    FontHandle smallFont_;  // 16 point, the credits
    ImageHandle background_;
    SoundHandle sound_;
};
