// The sortie selection: before every battle the player moves up to eight of
// the owned unit types into the sortie list. The request office runs it after
// a mission was picked, the guild after an exam was picked.
#pragma once

#include <functional>
#include <vector>

#include "content/Stage.h"
#include "core/GameState.h"
#include "ui/ScreenRect.h"

constexpr int kMaxSortieUnits = kSortieSlots;
// With the Guide, the enemies of the battle to come, left of the unit panel:
// a title, then one line per kSortieEnemiesLineHeight pixels, as high as
// its lines need.
constexpr ScreenRect kSortieEnemiesBox{6, 202, 188, 272};
constexpr int kSortieEnemiesLineHeight = 15;

// What the screen's two buttons do to the caller's state, and where the
// left list's page buttons sit.
struct SortieCaller {
    bool guild = false;     // false: the request office
    int fee = 0;            // guild: taken from money on "開始"
    int backGuildStep = 0;  // guild: guildStep on "戻る"
    const Stage* stage = nullptr;  // the battle to come, for the Guide; may be null
    // Asked on "開始" before anything is taken (the Guide's question about
    // the fee); false keeps the screen open. None: "開始" starts at once.
    std::function<bool()> confirmStart;
};

inline SortieCaller OfficeSortie(const Stage* stage = nullptr) { return {false, 0, 0, stage, {}}; }
inline SortieCaller GuildSortie(int fee, int backGuildStep, const Stage* stage = nullptr) {
    return {true, fee, backGuildStep, stage, {}};
}

// The screen's bookkeeping: the owned unit types and the positions of the
// chosen ones in that list, kept ascending.
class SortieChoice {
public:
    explicit SortieChoice(const GameState& state);

    const std::vector<int>& Owned() const { return owned_; }
    const std::vector<int>& Chosen() const { return chosen_; }
    bool IsChosen(int ownedPosition) const;
    // Adds an owned-list position; false when it is already chosen, out of
    // range, or eight are chosen.
    bool Choose(int ownedPosition);
    // Removes entry i of the chosen list; returns its owned-list position,
    // or -1 when there is no such entry.
    int Cancel(int chosenIndex);
    // The unit type of entry i of the chosen list.
    int ChosenType(int chosenIndex) const { return owned_[chosen_[chosenIndex]]; }
    // Slots 0..n-1 := the chosen unit types, ascending; the rest -1.
    void WriteSortie(GameState& state) const;

private:
    std::vector<int> owned_;   // unit-type indices with a stock, ascending
    std::vector<int> chosen_;  // positions in owned_, ascending
};

// Runs the screen over the caller's background picture until the player
// starts or goes back (or the window is closed, which changes nothing).
// Writes sortie, and on "開始" officeStep 1 (office) or guildStep 1 and the
// fee (guild); on "戻る" officeStep 0 or guildStep := backGuildStep.
void RunSortieSelection(GameState& state, int background, const SortieCaller& caller);
