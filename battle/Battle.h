// One fight on one stage, as the request office and the guild run it: the
// timed loop with its four speeds, drawing, the panel and the player's
// clicks on top of the battle's rules (BattleSim), and the result screens.
#pragma once

#include <vector>

#include "platform/Handles.h"
#include "battle/BattleArt.h"
#include "battle/BattleRecord.h"
#include "battle/BattleSim.h"
#include "content/Stage.h"
#include "core/GameState.h"
#include "ui/Shortcuts.h"

class Battle {
public:
    // Set-up: the battle's rules with the production slots and the starting
    // resources, its pictures and fonts with the field rendered, the panel's
    // sounds.
    Battle(GameState state, Stage stage);
    ~Battle();

    // Plays the battle to its end and hands back the state with officeStep
    // and guildStep 2 (won) or 3 (lost); unchanged when the window closed.
    GameState run();
    // One drawn frame of the loop: field, cursor box, objects, the click
    // edges, enemy marking, the panel, PresentFrame.
    void DrawFrame();
    // Ends the battle at the next pass, with no result: run() hands back the
    // state as it was (a test play left from the mission editor).
    void Leave() { left_ = true; }

    BattleSim sim;
    BattleArt art;
    SoundHandle upgradeSound;
    SoundHandle recallSound;
    int mouseX = 0;  // read at the start of each pass
    int mouseY = 0;
    bool leftClick = false;  // new presses seen on the last drawn frame
    bool rightClick = false;
    // What happened, for the Guide: the battle's listener.
    BattleRecord record;

private:
    // The field, the objects, the click edges, the enemy marking and the panel.
    void DrawAndClick();
    bool TakeShortcuts();
    bool TakeShortcut(const Shortcut& key);  // false when the window closed
    bool Pause();
    // With the Guide, the pause in which the player may act: it starts in the
    // player's turn of the next drawn frame, so what the player does while
    // paused lands in that tick, as clicks on that frame would. False when
    // the window closed.
    bool GuidedPause();
    void ShowResult(int result);
    // When what the battle shows may next change without the player
    // (BattleSim::StillUntil, the wave strip, the Guide's views).
    int StillUntil() const;

    bool guidedPauseDue_ = false;
    bool windowClosed_ = false;
    bool left_ = false;
    std::vector<Shortcut> heldKeys_;  // battle keys pressed in a guided pause, taken after it
};
