// The player: fed to the headless backend as its input source, it looks at
// the screen that runs (the mode, its game state, the battle) and answers
// with the commands a player would give, by mouse or by pad, recording every
// command it gives as replay-script lines.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/CityTable.h"
#include "content/ExamTable.h"
#include "content/UnitType.h"
#include "platform/headless/HeadlessBackend.h"
#include "tools/planner/BattlePlanner.h"
#include "ui/ScreenRect.h"

struct PlayerOptions {
    long long seed = 1;
    std::string language = "ja";  // --lang: the screens it clicks through
    bool guide = false;           // --guide on: the Guide's questions are answered yes
    bool pad = false;             // --input pad: every command by pad, none by mouse or key
    bool secondRound = true;   // --until yukon
    int untilRank = -1;        // --until rankN: stop once the rank is reached (tests)
    int missionsPerRank = 60;  // missions without a rank-up before the campaign counts as stuck
    int battleLimit = 400;     // battles before the campaign counts as stuck
    std::FILE* log = stderr;
};

struct BattleRecord {
    std::string name;
    bool won = false;
    int hpLeft = 0;
    int hpTotal = 0;
    bool predictedWin = false;
    int predictedHp = 0;
    int trials = 0;
};

class Player {
public:
    explicit Player(PlayerOptions options);
    ~Player();

    // The input source: the next commands, empty when the game should end.
    std::vector<ReplayStep> Next(HeadlessBackend& backend);

    // The script so far, with its seed line; runs of "frames" merged.
    std::string Script() const;
    bool ReachedGoal() const { return done_ && failure_.empty(); }
    void WriteSummary(std::FILE* out, double cpuSeconds) const;
    const std::vector<BattleRecord>& Battles() const { return battles_; }

private:
    std::vector<std::string> Decide();
    std::vector<std::string> Title(const GameState& state);
    std::vector<std::string> WorldMap(const GameState& state);
    std::vector<std::string> Town(const GameState& state);
    std::vector<std::string> Store(const GameState& state);
    std::vector<std::string> Office(const GameState& state);
    std::vector<std::string> Guild(const GameState& state);
    std::vector<std::string> Sortie(const GameState& state, bool guild);
    std::vector<std::string> Battle(const BattleSim& sim);
    std::vector<std::string> Fail(const std::string& why);
    std::vector<std::string> MenuClick(ScreenPoint p, bool anywhere = false);
    std::vector<std::string> DialogueClick();
    std::vector<std::string> ClickAnywhere();
    std::vector<std::string> BattleClick(const BattleSim& sim, const ScreenClick& click);

    // Campaign choices.
    int TargetCity(const GameState& state) const;
    std::vector<int> ChooseSortie(const GameState& state, const Stage& stage) const;
    bool Predict(const GameState& state, const Stage& stage, int& hpLeft, int& hpTotal) const;
    bool ExamReady(const GameState& state);
    int ChooseMission(const GameState& state);  // index in the office's list, -1 none
    int NextPurchase(const GameState& state) const;  // type to buy here, -1 none
    double TypeValue(int type, const Stage& stage) const;
    bool AllTypesOwned(const GameState& state) const;
    bool LastMissionReady(const GameState& state) const;
    static std::string StockKey(const GameState& state);
    bool CustomsWorthVisiting(const GameState& state) const;
    void Log(const char* format, ...) const;

    PlayerOptions options_;
    std::vector<std::string> lines_;
    CityTable cities_;
    ExamTable exams_;
    std::vector<UnitType> rows_;
    static constexpr int kLastCity = 10;  // ユーコン, whose office has the last mission
    Stage lastMission_;

    // What the player saw last, to notice a new screen.
    int lastScene_ = -2;
    int lastStep_ = -2;
    int sameScreenCalls_ = 0;
    long long lastFrames_ = 0;

    // Local progress on screens that keep their state to themselves.
    int page_ = 0;  // of the list being worked
    std::vector<int> sortieTypes_;
    size_t sortieNext_ = 0;
    int sortiePage_ = 0;
    int storeBefore_ = -1;  // type whose purchase is awaited
    int storeStockBefore_ = 0;
    int purchasesThisVisit_ = 0;
    int mission_ = -1;      // chosen mission index in the office list
    Stage pendingStage_;    // the stage of the battle about to be fought
    std::string pendingName_;
    int pendingPredictedHp_ = 0;
    bool pendingPredicted_ = false;
    bool saveWanted_ = false;
    bool finalSave_ = false;

    // The battle in progress.
    bool inBattle_ = false;
    std::unique_ptr<BattlePolicy> policy_;
    BattlePlan plan_;
    bool resultSeen_ = false;

    // Caches of predictions: valid while stock, rank and the random state stay.
    std::string examCacheKey_;
    bool examCacheReady_ = false;
    mutable std::string lastMissionKey_;
    mutable bool lastMissionReady_ = false;

    // Figures.
    std::vector<BattleRecord> battles_;
    long long moneyEarned_ = 0;
    long long moneySpent_ = 0;
    int lastMoney_ = -1;
    int lastRank_ = 0;
    bool done_ = false;
    std::string failure_;
    int missionsSinceRankUp_ = 0;
};
