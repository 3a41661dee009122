/*
 * Plays the campaign by reading the game's watch data each time input is wanted and answering with
 * a few replay lines. Next asks Decide, which takes a pending question first, then a running
 * battle, then the current scene by its step. A handler gives one click or a wait at a time, so
 * longer plans live in members: Town fixes the mission or exam, Office, Guild and Sortie click it
 * through, and Battle plays and records it under pendingName_. The lines handed out are kept, and
 * Script joins them into the replay. Once Fail has set a reason, Next gives nothing more.
 */
#include "tools/autoplay/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <ctime>
#include <sstream>

#include "battle/LevelValues.h"
#include "content/UnitTable.h"
#include "platform/text/Encoding.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Random.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "screens/GuildMode.h"
#include "screens/RequestOfficeMode.h"
#include "screens/ScreenButtons.h"
#include "screens/StoreMode.h"
#include "screens/TownMode.h"
#include "tools/autoplay/PadInput.h"
#include "ui/DialogueBox.h"

namespace {

using Lines = std::vector<std::string>;

Lines Wait(int frames) { return {"frames " + std::to_string(frames)}; }

// Processor time of the process, not wall time, so the stamps in the log do not grow while the
// program sleeps.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

// lastMission_ is read out of cities_, so cities_ must be declared before it in the class: members
// are initialised in declaration order. The last city's mission list must not be empty, since
// front() needs an element.
Player::Player(PlayerOptions options)
    : options_(options),
      cities_(BuildCityTable()),
      exams_(BuildExamTable()),
      rows_(BuildUnitRows()),
      lastMission_(cities_[kLastCity].missions.front()) {}

Player::~Player() = default;

// Does nothing without a log file. The arguments must fit the format as for printf, and each line
// is flushed so that the log is complete up to the moment a run stops.
void Player::Log(const char* format, ...) const {
    if (options_.log == nullptr) return;
    std::fprintf(options_.log, "[%6.1fs] ", CpuSeconds());
    va_list args;
    va_start(args, format);
    std::vfprintf(options_.log, format, args);
    va_end(args);
    std::fputc('\n', options_.log);
    std::fflush(options_.log);
}

// --- the player's input: the mouse, or the pad ----------------------------

// A click on a screen widget: the mouse rests over it for a frame with the
// button up, then presses and releases (the replay's "click"); the pad's
// focus moves there as the mouse would.
Lines Player::MenuClick(ScreenPoint p, bool anywhere) {
    // The mouse can reach any point directly, so `anywhere` matters to the pad alone.
    if (!options_.pad) return {"click " + std::to_string(p.x) + " " + std::to_string(p.y)};
    Lines lines;
    // Lines are filled only when the focus can get there. Otherwise Fail's empty answer goes up
    // through Decide to Next and ends the play.
    if (!PadMenuPress(p, anywhere, lines))
        return Fail("the pad's focus cannot reach " + std::to_string(p.x) + " " +
                    std::to_string(p.y) + " on scene " + std::to_string(gameWatch.sceneId));
    return lines;
}

// The dialogue box and the result messages take a click anywhere.
Lines Player::DialogueClick() { return MenuClick(Middle(kDialogueBoxRect), true); }
Lines Player::ClickAnywhere() { return MenuClick({kScreenWidth / 2, kScreenHeight / 2}, true); }

// A click in battle, where only the press edge of a drawn frame counts.
Lines Player::BattleClick(const BattleSim& sim, const ScreenClick& c) {
    if (options_.pad) {
        Lines lines;
        if (!PadBattleClick(sim, c, lines))
            return Fail("the pad's focus cannot reach " + std::to_string(c.x) + " " +
                        std::to_string(c.y) + " in battle");
        return lines;
    }
    const std::string down = c.right ? "rpress" : "press";
    const std::string up = c.right ? "rrelease" : "release";
    // The frame between press and release lets a drawn frame see the button down. The frame after
    // the release lets one see it up, so that the next press is an edge again.
    return {"move " + std::to_string(c.x) + " " + std::to_string(c.y), down, "frames 1", up,
            "frames 1"};
}

// Turns Decide's lines into steps through the replay parser, so the live game and the saved replay
// come from the same text. An empty list is the answer when the goal is reached, when the player
// has failed, or when the text does not parse.
std::vector<ReplayStep> Player::Next(HeadlessBackend&) {
    // The last save may still wait for its answer.
    if ((done_ && !gameWatch.asking) || !failure_.empty()) return {};
    Lines lines = Decide();
    if (lines.empty()) return {};
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
        lines_.push_back(line);
    }
    ReplayScript script;
    int errorLine = 0;
    std::string error;
    if (!ParseReplayScript(text, script, errorLine, error)) {
        failure_ = "internal: bad command " + error;
        return {};
    }
    return script.steps;
}

// Writes the settings first, then the commands, with neighbouring waits added up: "frames 1",
// "frames 2", "press" come out as "frames 3", "press". Language and guide are written only when
// they differ from "ja" and off.
std::string Player::Script() const {
    std::ostringstream out;
    out << "# karsolde-autoplay: the whole campaign by " << (options_.pad ? "pad" : "mouse") << "\n";
    out << "seed " << options_.seed << "\n";
    if (options_.language != "ja") out << "lang " << options_.language << "\n";
    if (options_.guide) out << "guide on\n";
    long long frames = 0;
    for (const std::string& line : lines_) {
        if (line.rfind("frames ", 0) == 0) {
            // The number starts after the seven characters of "frames ".
            frames += std::stoll(line.substr(7));
            continue;
        }
        if (frames > 0) out << "frames " << frames << "\n";
        frames = 0;
        out << line << "\n";
    }
    // Waits after the last command have no command to flush them in the loop, so they are written
    // here.
    if (frames > 0) out << "frames " << frames << "\n";
    return out.str();
}

// Stores the reason and returns the empty answer, so a handler can write `return Fail(...)`. Next
// checks the reason before it decides again, so a later call does not replace it.
Lines Player::Fail(const std::string& why) {
    failure_ = why;
    Log("STUCK: %s", why.c_str());
    return {};
}

// --- the screen in front of the player ----------------------------------------

Lines Player::Decide() {
    // The Guide asks before a fee is paid or a slot is saved over: yes, as
    // the player had decided when it clicked.
    if (gameWatch.asking) return MenuClick(Middle(confirm_buttons::kYes));
    // A battle takes precedence over the scene number, and its calls do not count towards the
    // no-progress limit below.
    if (gameWatch.battle != nullptr) return Battle(*gameWatch.battle);
    // Cleared outside battle so that the next battle gets a fresh plan and policy.
    inBattle_ = false;

    const int scene = gameWatch.sceneId;
    const GameState* state = gameWatch.state;
    int step = -1;
    if (state != nullptr) {
        step = scene == SCENE_TOWN ? state->townStep
               : scene == SCENE_REQUEST_OFFICE ? state->officeStep
               : scene == SCENE_GUILD ? state->guildStep
                                      : 0;
        // Money in and out, as the screens show it.
        if (lastMoney_ >= 0 && state->money != lastMoney_) {
            // Only the net change between two looks is seen: earning 500 and paying 300 in between
            // counts as 200 earned.
            if (state->money > lastMoney_) moneyEarned_ += state->money - lastMoney_;
            else moneySpent_ += lastMoney_ - state->money;
        }
        lastMoney_ = state->money;
        // A new rank asks for a save at the next town menu and restarts the count of missions
        // allowed before the next exam.
        if (state->rank != lastRank_) {
            Log("rank %d (%s), money %d", state->rank, kRankNames[state->rank],
                state->money);
            lastRank_ = state->rank;
            saveWanted_ = true;
            missionsSinceRankUp_ = 0;
        }
    }
    // A change of scene or step starts the screen's bookkeeping afresh. The page numbers are the
    // player's own count of its page clicks, so they must go back to 0 together with the screen
    // they describe.
    if (scene != lastScene_ || step != lastStep_) {
        lastScene_ = scene;
        lastStep_ = step;
        sameScreenCalls_ = 0;
        page_ = 0;
        sortieNext_ = 0;
        sortiePage_ = 0;
        storeBefore_ = -1;
    } else if (++sameScreenCalls_ > 400) {
        // After the call that first saw this screen, 400 more are allowed; the next one gives up
        // rather than clicking forever.
        return Fail("no progress on scene " + std::to_string(scene) + " step " +
                    std::to_string(step));
    }
    if (static_cast<int>(battles_.size()) > options_.battleLimit)
        return Fail("more than " + std::to_string(options_.battleLimit) + " battles");

    switch (scene) {
        case SCENE_TITLE: return state ? Title(*state) : Wait(1);
        case SCENE_WORLD_MAP: return state ? WorldMap(*state) : Wait(1);
        case SCENE_TOWN: return state ? Town(*state) : Wait(1);
        case SCENE_STORE: return state ? Store(*state) : Wait(1);
        case SCENE_REQUEST_OFFICE: return state ? Office(*state) : Wait(1);
        case SCENE_GUILD: return state ? Guild(*state) : Wait(1);
        case SCENE_CUSTOMS: return DialogueClick();
        // The ending stays on one scene for long, so its waits are kept out of the no-progress
        // count.
        case SCENE_ENDING: sameScreenCalls_ = 0; return Wait(120);
        default: return Wait(1);
    }
}

Lines Player::Title(const GameState&) {
    return MenuClick(Middle(title_buttons::kNewGame));
}

Lines Player::WorldMap(const GameState& state) {
    const City& city = cities_[TargetCity(state)];
    return MenuClick(Middle(map_buttons::CityMarker(city)));
}

// Handles the town's own steps, then picks one errand from the menu. The order is the priority:
// saving, customs, a winnable exam, shopping, leaving for a better city, and last a mission for
// money.
Lines Player::Town(const GameState& state) {
    switch (state.townStep) {
        case kTownWelcome: return DialogueClick();
        case kTownGameData:
            Log("saved in %s: rank %d, money %d", kCityNames[state.cityIndex],
                state.rank, state.money);
            saveWanted_ = false;
            // Next tests done_ before it calls Decide, so the click returned here is still played.
            if (finalSave_) done_ = true;
            return MenuClick(Middle(file_buttons::Slot(0)));  // save mode
        case kTownStatus: return MenuClick(Middle(town_buttons::kStatusBack));
        case kTownMenu: break;
        default: return Wait(1);
    }
    const City& city = cities_[state.cityIndex];
    const std::vector<TownMenuEntry> entries = TownMenuEntries(city, state.clearCount);
    // Looks the entry up by its step and clicks it only if it is visible; a hidden or absent entry
    // ends the play with a reason.
    const auto go = [&](int townStep) -> Lines {
        for (const TownMenuEntry& entry : entries)
            if (entry.step == townStep && entry.visible)
                return MenuClick(Middle(town_buttons::MenuButton(entry.y)));
        return Fail("town menu without entry " + std::to_string(townStep));
    };

    // The goal: the ending, or with the second round mission 36 won.
    const bool roundOneDone = state.clearCount >= 1;
    bool goal = roundOneDone && !options_.secondRound;
    if (roundOneDone && options_.secondRound)
        goal = std::any_of(battles_.begin(), battles_.end(), [](const BattleRecord& b) {
            // Compared byte for byte with the name Office took from the mission list, so the two
            // texts must stay equal.
            return b.won && b.name == "極秘研究施設の防衛";
        });
    // A rank to stop at replaces the goal worked out above, whether that was reached or not.
    if (options_.untilRank >= 0) goal = state.rank >= options_.untilRank;
    // The goal does not end the play at once: one last save is made first, and kTownGameData then
    // sets done_.
    if (goal) finalSave_ = true;
    if (finalSave_ || saveWanted_) return go(kTownGameData);

    if (CustomsWorthVisiting(state)) return go(kTownCustoms);
    // ExamReady stands last because it may simulate a battle; the cheap tests on guild, rank and
    // fee spare that work.
    if (city.hasGuild && state.rank < kTopRank && state.money >= exams_[state.rank].fee &&
        ExamReady(state)) {
        // The guild's screens are given no choice of their own, so stage, record name and sortie
        // are fixed before going there.
        pendingStage_ = exams_[state.rank];
        pendingName_ = "exam " + std::to_string(state.rank);
        sortieTypes_ = ChooseSortie(state, pendingStage_);
        return go(kTownGuild);
    }
    if (city.hasStore && NextPurchase(state) >= 0) return go(kTownStore);
    if (TargetCity(state) != state.cityIndex) return go(kTownLeave);
    if (city.hasOffice) {
        // Counted for each mission looked for, and set back to 0 by a new rank, so a campaign that
        // earns money but never becomes strong enough still ends.
        if (++missionsSinceRankUp_ > options_.missionsPerRank)
            return Fail("the exam at rank " + std::to_string(state.rank) + " stays out of reach after " +
                        std::to_string(options_.missionsPerRank) + " missions");
        mission_ = ChooseMission(state);
        if (mission_ >= 0) return go(kTownOffice);
    }
    return Fail(std::string("nothing to do in ") + kCityNames[state.cityIndex] +
                " at rank " + std::to_string(state.rank) + " with " +
                std::to_string(state.money) + " G");
}

// Buys one unit per click and asks NextPurchase again each time, since money and stock have
// changed. When nothing more is worth buying, it leaves by the back button.
Lines Player::Store(const GameState& state) {
    const City& city = cities_[state.cityIndex];
    // Did the last click buy what it aimed at? A wrong type means the page
    // was not the one assumed.
    if (storeBefore_ >= 0) {
        // The stock is compared on the call after the click. If it has not grown, nothing is
        // logged and the purchase is chosen anew.
        if (state.unitStock[storeBefore_] > storeStockBefore_) {
            Log("bought %s (%d owned), money %d", rows_[storeBefore_].name.c_str(),
                state.unitStock[storeBefore_], state.money);
        }
        storeBefore_ = -1;
    }
    const int type = NextPurchase(state);
    if (type < 0) return MenuClick(Middle(facility_buttons::kBack));
    // NextPurchase takes its type from this same stock list, so the search finds it.
    const auto it = std::find(city.stock.begin(), city.stock.end(), type);
    const int index = static_cast<int>(it - city.stock.begin());
    // Five rows make a page: index 7 is on page 1, row 2. Each call turns one page at most, and
    // page_ follows the clicks.
    const int page = index / 5;
    if (page_ < page) {
        ++page_;
        return MenuClick(Middle(facility_buttons::kStoreNextPage));
    }
    if (page_ > page) {
        --page_;
        return MenuClick(Middle(facility_buttons::kStorePrevPage));
    }
    storeBefore_ = type;
    storeStockBefore_ = state.unitStock[type];
    return MenuClick(RowMiddle(facility_buttons::kStoreList, index % 5));
}

Lines Player::Office(const GameState& state) {
    switch (state.officeStep) {
        case kOfficeList: {
            const std::vector<Stage> offered =
                OfferedMissions(cities_[state.cityIndex], state.rank);
            // mission_ is an index into this list, which is rebuilt from the same city and rank as
            // when Town chose it. With no mission left to play, the player goes back to the town.
            if (mission_ < 0 || mission_ >= static_cast<int>(offered.size()))
                return MenuClick(Middle(facility_buttons::kBack));
            const int page = mission_ / 5;
            if (page_ < page) {
                ++page_;
                return MenuClick(Middle(facility_buttons::kMissionNextPage));
            }
            if (page_ > page) {
                --page_;
                return MenuClick(Middle(facility_buttons::kMissionPrevPage));
            }
            pendingStage_ = offered[mission_];
            pendingName_ = offered[mission_].name;
            sortieTypes_ = ChooseSortie(state, pendingStage_);
            return MenuClick(RowMiddle(facility_buttons::kMissionList, mission_ % 5));
        }
        case kOfficeSortie: return Sortie(state, false);
        case kOfficeWon:
        // Forgetting the mission makes the list step leave the office, so that Town can save, shop
        // or take an exam before choosing another.
        case kOfficeLost: mission_ = -1; return DialogueClick();
        default: return Wait(1);
    }
}

Lines Player::Guild(const GameState& state) {
    switch (state.guildStep) {
        case kGuildEntry:
            if (state.rank == 0) return DialogueClick();  // the greeting
            // At the top rank no exam is left, and the row worked out below would be -1.
            if (state.rank >= kTopRank) return Wait(1);
            // The current exam is the last row of the list.
            return MenuClick(RowMiddle(facility_buttons::kExamList, kTopRank - 1 - state.rank));
        case kGuildFirstExam:
        case kGuildSortie: return Sortie(state, true);
        case kGuildPassed:
        case kGuildFailed: return DialogueClick();
        case kGuildTopRank: return MenuClick(Middle(facility_buttons::kBack));
        default: return Wait(1);
    }
}

// The sortie screen keeps its lists to itself: the player works through its
// plan one click at a time, and the battle shows what was chosen.
Lines Player::Sortie(const GameState& state, bool guild) {
    // Rebuilds the list of owned types in type order, because the row to click follows from a
    // type's position in it: position 12 is page 2, row 2.
    std::vector<int> owned;
    for (int t = 0; t < kUnitTypeCount; ++t)
        if (state.unitStock[t] != 0) owned.push_back(t);
    while (sortieNext_ < sortieTypes_.size()) {
        const auto it = std::find(owned.begin(), owned.end(), sortieTypes_[sortieNext_]);
        if (it == owned.end()) {
            // A planned type that is not in stock has no row, so it is passed over without a
            // click.
            ++sortieNext_;
            continue;
        }
        const int position = static_cast<int>(it - owned.begin());
        const int page = position / 5;
        if (sortiePage_ < page) {
            ++sortiePage_;
            return MenuClick(Middle(guild ? sortie_buttons::kGuildNextPage
                                          : sortie_buttons::kOfficeNextPage));
        }
        if (sortiePage_ > page) {
            --sortiePage_;
            return MenuClick(Middle(guild ? sortie_buttons::kGuildPrevPage
                                          : sortie_buttons::kOfficePrevPage));
        }
        // Moved on before the click is played, so each planned type is clicked once and a repeated
        // call does not click it again.
        ++sortieNext_;
        return MenuClick(RowMiddle(sortie_buttons::kOwnedList, position % 5));
    }
    // With all types clicked, or none planned, this presses start and steps one past the end. If
    // the screen is still here on the next call, both tests fail and the code below starts over.
    if (sortieNext_ == sortieTypes_.size()) {
        ++sortieNext_;
        return MenuClick(Middle(sortie_buttons::kStart));
    }
    // "開始" did not start a battle: go back and choose again.
    sortieNext_ = 0;
    sortiePage_ = 0;
    return MenuClick(Middle(sortie_buttons::kBack));
}

// On the first call of a battle a plan is made and a policy built from its parameters; later calls
// ask that policy for one click each. A finished battle is recorded and then clicked away.
Lines Player::Battle(const BattleSim& sim) {
    const bool won = sim.IsWon();
    const bool lost = AllFacilitiesLost(sim.roster);
    if (!inBattle_) {
        inBattle_ = true;
        resultSeen_ = false;
        if (won || lost) return ClickAnywhere();
        plan_ = PlanBattle(sim, false);
        policy_ = std::make_unique<BattlePolicy>(sim, plan_.params);
        Log("battle %s: plan after %d trials: %s, HP %d/%d (upgrade %.1f, waves %d, spread %.1f)",
            pendingName_.c_str(), plan_.trials,
            plan_.outcome.result == kBattleWon ? "win" : "loss", plan_.outcome.hpLeft,
            plan_.outcome.hpTotal, plan_.params.upgradeBias, plan_.params.wavePress,
            plan_.params.spread);
    }
    if (won || lost) {
        // The result can stay up for several calls, so the flag keeps the battle from being
        // recorded twice.
        if (!resultSeen_) {
            resultSeen_ = true;
            BattleRecord record;
            record.name = pendingName_;
            record.won = won;
            // Empty entries are skipped and add no HP. The total comes from the stage, which lists
            // the facilities as they were set up.
            for (const auto& facility : sim.roster.facilities)
                if (facility) record.hpLeft += facility->hp;
            for (const Facility& facility : sim.stage.facilities) record.hpTotal += facility.hp;
            record.predictedWin = plan_.outcome.result == kBattleWon;
            record.predictedHp = plan_.outcome.hpLeft;
            record.trials = plan_.trials;
            battles_.push_back(record);
            Log("battle %s %s: HP %d/%d (planned %d), %lld ticks", record.name.c_str(),
                won ? "won" : "LOST", record.hpLeft, record.hpTotal, record.predictedHp,
                sim.ticksDone);
        }
        return ClickAnywhere();
    }
    // No click from the policy means a wait of one frame, after which it is asked again.
    const std::optional<ScreenClick> click = policy_->Decide(sim);
    return click ? BattleClick(sim, *click) : Wait(1);
}

// --- campaign choices -------------------------------------------------------

bool Player::AllTypesOwned(const GameState& state) const {
    return std::all_of(std::begin(state.unitStock), std::end(state.unitStock),
                       [](int n) { return n != 0; });
}

// True when a permit not yet held could be had now, by rank or by owning every type. Permits
// already held are skipped; otherwise Town, which puts customs ahead of exams and missions, would
// keep going back.
bool Player::CustomsWorthVisiting(const GameState& state) const {
    const City& city = cities_[state.cityIndex];
    if (!city.hasCustoms || (city.needsClear && state.clearCount == 0)) return false;
    for (const PermitRule& rule : city.permits) {
        if (state.permit[rule.dest] == 1) continue;
        if (rule.kind == kPermitRank && state.rank >= rule.rank) return true;
        if (rule.kind == kPermitAllUnits && AllTypesOwned(state)) return true;
    }
    return false;
}

// The city the player wants to be in. Town leaves when it differs from the present one, and
// WorldMap clicks its marker, so both must get the same answer from the same state.
int Player::TargetCity(const GameState& state) const {
    if (state.clearCount >= 1 && options_.secondRound) {
        // The permit is tested first, so the costly forecast is made only when the last city can
        // be entered.
        if (state.permit[10] == 1 && LastMissionReady(state)) return kLastCity;
        if (AllTypesOwned(state)) return 9;
        // The first city selling a missing type the money can pay.
        for (int c = 1; c <= 9; ++c) {
            if (state.permit[c] != 1) continue;
            for (int t : cities_[c].stock)
                if (state.unitStock[t] == 0 && state.money >= rows_[t].price) return c;
        }
        return 9;
    }
    // In the first round the highest-numbered city with a permit wins: with permits for 0, 1 and 4
    // the answer is 4.
    int best = 0;
    for (int c = 0; c <= 9; ++c)
        if (state.permit[c] == 1) best = c;
    return best;
}

// A type's worth against a stage's waves per resource spent. Damage dealers
// are valued as they fire beside a few link units; a link unit by what it
// adds to the mines of its own grade standing next to it.
double Player::TypeValue(int type, const Stage& stage) const {
    constexpr int kAssumedLink = 8;
    constexpr int kNeighbours = 3;
    const UnitType& row = rows_[type];
    // Types come in blocks of 15, and the mine is number 10 of its block: type 37 gives 37 / 15 *
    // 15 + 10 = 40.
    const UnitType& mine = rows_[type / 15 * 15 + 10];
    const int linkPower = LinkPowerAt(row, 1);
    double sum = 0;
    for (const Wave& wave : stage.waves) {
        // The assumed link units are counted as 8 points off each wave's defence.
        const int defence = DefenceAt(rows_[wave.unitType], wave.level) - kAssumedLink;
        sum += UnitPower(row, 1, defence) * (RangeAt(row, 1) + 1);
        if (linkPower > 0)
            sum += kNeighbours * (RangeAt(mine, 1) + 1) *
                   (UnitPower(mine, 1, defence - linkPower) - UnitPower(mine, 1, defence));
    }
    // The mean over the waves, per unit of production cost. The lower bound of 1 keeps a stage
    // without waves from dividing by zero; its value is 0.
    return sum / std::max<size_t>(1, stage.waves.size()) / row.productionCost;
}

// Takes the owned types of highest worth, at most one per slot. Copies beyond 8 add nothing, so 12
// copies weigh the same as 8.
std::vector<int> Player::ChooseSortie(const GameState& state, const Stage& stage) const {
    std::vector<int> owned;
    for (int t = 0; t < kUnitTypeCount; ++t)
        if (state.unitStock[t] > 0) owned.push_back(t);
    // A type counts by the copies a battle can field of it, up to a few.
    constexpr int kCopiesThatCount = 8;
    const auto worth = [&](int t) {
        return TypeValue(t, stage) * std::min(state.unitStock[t], kCopiesThatCount);
    };
    std::stable_sort(owned.begin(), owned.end(), [&](int a, int b) { return worth(a) > worth(b); });
    if (owned.size() > kSortieSlots) owned.resize(kSortieSlots);
    // Back in type order, the plan follows the order of the owned list, so Sortie turns its pages
    // forward only.
    std::sort(owned.begin(), owned.end());
    return owned;
}

// Plays the stage out in a simulation with the sortie ChooseSortie would pick, and tells whether
// the plan wins. The HP figures are filled for a loss too.
bool Player::Predict(const GameState& state, const Stage& stage, int& hpLeft, int& hpTotal) const {
    // The sortie is written into a copy, so the running game's state stays as it is. Slots left
    // over get -1.
    GameState copy = state;
    const std::vector<int> sortie = ChooseSortie(state, stage);
    for (int i = 0; i < kSortieSlots; ++i)
        copy.sortie[i] = i < static_cast<int>(sortie.size()) ? sortie[i] : -1;
    const BattleSim sim = MakeBattle(copy, stage);
    const BattlePlan plan = PlanBattle(sim, true, 0.5);
    hpLeft = plan.outcome.hpLeft;
    hpTotal = plan.outcome.hpTotal;
    return plan.outcome.result == kBattleWon;
}

// Town asks this on each visit to its menu, so the last verdict is kept. Rank, generator state and
// stock make up the key; a change in one of them calls for a new forecast.
bool Player::ExamReady(const GameState& state) {
    std::ostringstream key;
    key << state.rank << ':' << RandomState();
    for (int n : state.unitStock) key << ',' << n;
    if (key.str() == examCacheKey_) return examCacheReady_;
    int hp = 0, total = 0;
    examCacheReady_ = Predict(state, exams_[state.rank], hp, total);
    examCacheKey_ = key.str();
    Log("exam %d looks %s (HP %d/%d)", state.rank, examCacheReady_ ? "winnable" : "too hard", hp,
        total);
    return examCacheReady_;
}

// The comma after each number keeps different stocks apart: 1 and 12 give "1,12,", while 11 and 2
// give "11,2,".
std::string Player::StockKey(const GameState& state) {
    std::ostringstream key;
    for (int n : state.unitStock) key << n << ',';
    return key.str();
}

// Whether the stock would win the last mission, worked out once per stock:
// a verdict of the office there (with the generator as it then stands)
// replaces the guess made elsewhere, so the player never shuttles.
bool Player::LastMissionReady(const GameState& state) const {
    const std::string key = StockKey(state);
    if (key != lastMissionKey_) {
        int hp = 0, total = 0;
        lastMissionReady_ = Predict(state, lastMission_, hp, total);
        lastMissionKey_ = key;
        Log("the last mission looks %s (HP %d/%d)", lastMissionReady_ ? "winnable" : "too hard", hp,
            total);
    }
    return lastMissionReady_;
}

// Tries the offers from the highest reward down and takes the first that the forecast wins, so no
// simulation is spent on cheaper ones. The result is an index into the offered list, not into the
// sorted order; -1 means none looks winnable, and Town then gives up.
int Player::ChooseMission(const GameState& state) {
    const std::vector<Stage> offered = OfferedMissions(cities_[state.cityIndex], state.rank);
    std::vector<int> order(offered.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return offered[a].reward > offered[b].reward; });
    for (int i : order) {
        int hp = 0, total = 0;
        const bool winnable = Predict(state, offered[i], hp, total);
        if (state.cityIndex == kLastCity) {
            lastMissionKey_ = StockKey(state);
            lastMissionReady_ = winnable;
        }
        if (winnable) {
            Log("mission %s (%d G) looks winnable (HP %d/%d)", offered[i].name.c_str(),
                offered[i].reward, hp, total);
            return i;
        }
        Log("mission %s looks too hard", offered[i].name.c_str());
    }
    return -1;
}

// The type to buy next in this city, or -1. Town uses it to decide whether to enter the store and
// Store to decide what to click, so it must depend on the state alone.
int Player::NextPurchase(const GameState& state) const {
    const City& city = cities_[state.cityIndex];
    // The battle the purchases prepare for: the next exam, or in the second
    // round, once every type is owned, the last mission.
    const Stage* referenceStage = nullptr;
    int reserve = 0;
    if (state.clearCount >= 1) {
        if (!options_.secondRound) return -1;
        // In the second round a missing type comes first, in the order of the store's list. Until
        // all are owned no further copies are bought, which saves the money for the missing ones.
        for (int t : city.stock)
            if (state.unitStock[t] == 0 && state.money >= rows_[t].price) return t;
        if (!AllTypesOwned(state)) return -1;
        referenceStage = &lastMission_;
    } else {
        if (state.rank >= kTopRank) return -1;
        referenceStage = &exams_[state.rank];
        // The exam's fee is held back: with 1000 G, a fee of 400 and a price of 700, only 600 is
        // free and the unit is not bought.
        reserve = exams_[state.rank].fee;
    }
    const Stage& reference = *referenceStage;
    // The owned types that would go into the exam's sortie.
    const std::vector<int> sortie = ChooseSortie(state, reference);
    double weakest = 1e30;
    for (int t : sortie) weakest = std::min(weakest, TypeValue(t, reference));
    // A free slot can take a new type however weak, so the bar drops to 0.
    if (sortie.size() < kSortieSlots) weakest = 0;
    // The number of copies allowed grows with rank: at rank 3 a type is bought up to 9 times.
    const int cap = 6 + state.rank;
    int best = -1;
    double bestValue = 0;
    for (int t : city.stock) {
        if (state.money - reserve < rows_[t].price || state.unitStock[t] >= cap) continue;
        const double value = TypeValue(t, reference);
        // A type not yet owned must match the weakest one in the sortie, or it would not get a
        // slot. Owned types skip this test.
        if (value < weakest && state.unitStock[t] == 0) continue;
        // Each copy owned takes a fifth off the worth, which spreads the money over types: value
        // 10 with two copies counts 6.4 and loses to a new type of value 7.
        const double worth = value * std::pow(0.8, state.unitStock[t]);
        if (worth > bestValue) {
            bestValue = worth;
            best = t;
        }
    }
    return best;
}

// Finds the won battle with the smallest share of HP left by cross-multiplying, which needs no
// division: 5/20 is closer than 3/10 because 5 * 10 < 3 * 20.
void Player::WriteSummary(std::FILE* out, double cpuSeconds) const {
    int won = 0;
    const BattleRecord* closest = nullptr;
    for (const BattleRecord& b : battles_) {
        if (b.won) ++won;
        if (b.won && (closest == nullptr || b.hpLeft * closest->hpTotal < closest->hpLeft * b.hpTotal))
            closest = &b;
    }
    // A failure reason is shown ahead of the goal, and "stopped" means the game ended with
    // neither.
    std::fprintf(out, "summary: %s\n",
                 failure_.empty() ? (done_ ? "goal reached" : "stopped") : failure_.c_str());
    std::fprintf(out, "battles %zu, won %d, lost %zu\n", battles_.size(), won,
                 battles_.size() - won);
    std::fprintf(out, "money earned %lld G, spent %lld G\n", moneyEarned_, moneySpent_);
    if (closest != nullptr)
        std::fprintf(out, "closest win: %s with HP %d/%d\n", closest->name.c_str(),
                     closest->hpLeft, closest->hpTotal);
    std::fprintf(out, "CPU %.1f s\n", cpuSeconds);
}
