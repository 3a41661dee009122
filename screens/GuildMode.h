// The guild: rank-up exams for a fee. A new defender is greeted and sent
// straight into the first exam; a passed exam raises the rank, the last one
// leads to the ending; the highest rank is told there are no more exams.
#pragma once

#include <string>
#include <vector>

#include "platform/Handles.h"
#include "content/ExamTable.h"
#include "core/GameState.h"
#include "screens/SortieSelection.h"

// guildStep values.
constexpr int kGuildEntry = 0;
constexpr int kGuildBattle = 1;
constexpr int kGuildPassed = 2;
constexpr int kGuildFailed = 3;
constexpr int kGuildLeave = 4;
constexpr int kGuildSortie = 5;
constexpr int kGuildTopRank = 6;
constexpr int kGuildFirstExam = 7;

constexpr int kTopRank = 10;

// The exams not below the rank, the highest first and the current one last.
std::vector<ExamStage> OfferedExams(int rank);

class GuildMode {
public:
    explicit GuildMode(GameState state);

    GameState run();
    // The mode's copy of the game state, as it stands.
    const GameState& State() const { return state_; }

private:
    void Entry();
    void Greeting();
    void FirstExam();
    SortieCaller ExamSortie(int backGuildStep);
    void ExamList();
    void Fight();
    void Passed();
    void Failed();
    void TopRank();

    GameState state_;
    std::vector<ExamStage> exams_;
    int selected_ = 0;
    ImageHandle background_;
    std::string music_;
    int entrySceneId_ = 0;
};
