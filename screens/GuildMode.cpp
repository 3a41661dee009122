/*
 * Runs a visit to the guild as a loop over state_.guildStep: run calls the method for the current
 * step, and the next step is left in the state. Entry picks the path by rank: greeting and first
 * exam at 0, a plain notice at the top, the exam list between. selected_ carries the chosen index
 * in exams_ to the sortie and the battle. No method here sets the battle, passed or failed step;
 * those come back in state_ from the sortie screen and the battle. The visit ends when sceneId
 * changes or the window closes.
 */
#include "screens/GuildMode.h"

#include <memory>

#include "battle/Battle.h"
#include "content/CityTable.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "screens/ConfirmBox.h"
#include "screens/FacilityBackground.h"
#include "screens/MapPreviews.h"
#include "screens/NewcomerTips.h"
#include "screens/RankMoneyBox.h"
#include "screens/ResultMessage.h"
#include "screens/ScreenButtons.h"
#include "screens/SortieSelection.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/DialogueBox.h"
#include "ui/Fonts.h"
#include "ui/ListBox.h"
#include "ui/TextPanel.h"

std::vector<ExamStage> OfferedExams(int rank) {
    const ExamTable table = BuildExamTable();
    std::vector<ExamStage> offered;
    // Walking backwards puts the highest exam first only as long as the table rises by
    // requiredRank. At rank 3 the exams requiring less than 3 are dropped and the one for 3 comes
    // last.
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) {
        if (table[i].requiredRank >= rank) offered.push_back(table[i]);
    }
    return offered;
}

GuildMode::GuildMode(GameState state) : state_(state) {
    const CityTable cities = BuildCityTable();
    const City& city = cities[state_.cityIndex];
    music_ = city.guildMusic;
    background_ = MakeFacilityBackground(kGuildImage, city.guildRect);
    exams_ = OfferedExams(state_.rank);
}

GameState GuildMode::run() {
    PlayMusicFile(DataPath(kMusicFolder, music_).c_str(), PLAY_LOOP);
    entrySceneId_ = state_.sceneId;
    // guildStep is part of the game state, so a step left from an earlier visit has to be cleared
    // here or the loop would resume it.
    state_.guildStep = kGuildEntry;
    while (PumpMessages() != -1 && state_.sceneId == entrySceneId_) {
        switch (state_.guildStep) {
        case kGuildEntry:
            Entry();
            break;
        case kGuildFirstExam:
            FirstExam();
            break;
        case kGuildSortie:
            RunSortieSelection(state_, background_, ExamSortie(kGuildEntry));
            DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
            break;
        case kGuildBattle:
            Fight();
            break;
        case kGuildPassed:
            Passed();
            break;
        case kGuildFailed:
            Failed();
            break;
        case kGuildTopRank:
            TopRank();
            break;
        default:  // kGuildLeave, and anything unknown
            state_.sceneId = SCENE_TOWN;
            break;
        }
    }
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
    StopMusicFile();
    return state_;
}

void GuildMode::Entry() {
    if (state_.rank >= kTopRank) {
        state_.guildStep = kGuildTopRank;
    } else if (state_.rank == 0) {
        Greeting();
        state_.guildStep = kGuildFirstExam;
    } else {
        ExamList();
    }
}

// With the Guide, the greeting welcomes back a defender seen before in this
// run and goes on with what a newcomer needs to know for the first exam.
void GuildMode::Greeting() {
    const bool guide = GuideOn();
    std::vector<std::string> lines = {
        guide && !FirstGuideMoment(GuideMoment::GuildGreeting)
            ? _("おかえりなさい。ギルドへようこそ。")
            : _("はじめまして、ギルドへようこそ。"),
        _("ここでは試験を受けて防衛者としてのランクを上げることができます。")};
    if (guide) {
        for (const std::string& tip : NewcomerTips()) lines.push_back(tip);
    }
    RunDialogue(background_, lines);
}

void GuildMode::FirstExam() {
    // selected_ starts at 0, which is the highest exam, so it has to be moved to the one for this
    // rank.
    for (size_t i = 0; i < exams_.size(); ++i) {
        if (exams_[i].requiredRank == state_.rank) selected_ = static_cast<int>(i);
    }
    // Backing out goes to the leave step, because kGuildEntry would greet a rank 0 player again
    // and come straight back here. Above rank 0 kGuildEntry reopens the list, so the list's sortie
    // uses that.
    RunSortieSelection(state_, background_, ExamSortie(kGuildLeave));
}

// The selected exam's sortie. With the Guide, "開始" first asks whether to
// pay a fee, saying that a failed exam keeps it.
SortieCaller GuildMode::ExamSortie(int backGuildStep) {
    // GuildSortie gets a pointer to this entry and the question below holds a reference, so exams_
    // must not be rebuilt while the sortie screen runs; Passed does it only after the battle.
    const ExamStage& exam = exams_[selected_];
    SortieCaller caller = GuildSortie(exam.fee, backGuildStep, &exam);
    if (GuideOn() && exam.fee > 0) {
        caller.confirmStart = [this, &exam] {
            return Confirmed(
                {FormatText(_("「%s」の試験の手数料は %d G です。払うと所持金は %d G になります。"),
                            _(exam.name.c_str()), exam.fee, state_.money - exam.fee),
                 _("不合格でも手数料は戻りません。"), _("試験を受けますか？")});
        };
    }
    return caller;
}

void GuildMode::ExamList() {
    const FontHandle font = CreateButtonFont();
    const FontHandle smallFont = CreateSmallFont();
    Button back(facility_buttons::kBack, _("戻る"));

    std::vector<std::string> names;
    for (const ExamStage& exam : exams_) names.push_back(_(exam.name));
    ListBox list(names);
    // names, itemEnabled and exams_ share one order, so the index the list returns is used in
    // exams_ directly. Exams above the rank are listed but not enabled.
    for (size_t i = 0; i < exams_.size(); ++i) {
        list.itemEnabled[i] = exams_[i].requiredRank == state_.rank;
    }
    list.Place(facility_buttons::kExamList);
    const MapPreviews previews(exams_);

    // With the Guide, a click on an exam the money cannot pay for says so.
    bool feeShort = false;
    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background_, 0);
        DrawTextPanel(190, 10, 260, 50,
                      feeShort ? _("所持金が手数料に足りないため、この試験は受けられません。")
                               : _("希望する昇級試験を選んでください。"),
                      smallFont);
        DrawRankMoneyBox(state_, smallFont);
        if (back.Update(font) == kButtonClicked) {
            state_.guildStep = kGuildLeave;
            break;
        }
        const int item = list.Update(font);
        if (list.lastState == kButtonHover) {
            DrawFormattedTextWithFont(475, 60, kWhite, smallFont, _("手数料:%d G"),
                                      exams_[item].fee);
            // A fee equal to the money is enough: with 300 G a fee of 300 goes on to the sortie.
            // No money is taken here.
            previews.Draw(item, 350, 100, 590, 340);
        } else if (list.lastState == kButtonClicked && exams_[item].fee <= state_.money) {
            selected_ = item;
            state_.guildStep = kGuildSortie;
            break;
        } else if (list.lastState == kButtonClicked) {
            // Without the Guide the click changes nothing; with it the notice stays until the list
            // is left.
            feeShort = GuideOn();
        }
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}

void GuildMode::Fight() {
    StopMusicFile();
    const Stage stage = exams_[selected_];  // the stage part, without the fee
    auto battle = std::make_unique<Battle>(state_, stage);
    // The returned state replaces the whole copy, guildStep included, and the next pass of run
    // acts on that step.
    state_ = battle->run();
}

void GuildMode::Passed() {
    ShowResultMessage(background_, kWinMusic, _("合格しました"));
    state_.rank += 1;
    if (state_.rank >= kTopRank) {
        state_.rank = kTopRank;
        state_.sceneId = SCENE_ENDING;
    }
    // The offer depends on the rank, so it is rebuilt after the raise. When rank 9 becomes 10,
    // sceneId is already the ending, and run's loop stops before the leave step could set the town
    // instead.
    exams_ = OfferedExams(state_.rank);
    state_.guildStep = kGuildLeave;
}

void GuildMode::Failed() {
    ShowResultMessage(background_, kLoseMusic, _("不合格です。"));
    // The rank stays as it was, so the same exam is open again at the next visit.
    state_.guildStep = kGuildLeave;
}

void GuildMode::TopRank() {
    const FontHandle font = CreateButtonFont();
    const FontHandle smallFont = CreateSmallFont();
    Button back(facility_buttons::kBack, _("戻る"));
    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background_, 0);
        DrawRankMoneyBox(state_, smallFont);
        DrawTextPanel(210, 220, 220, 40, _("最高ランクのため試験はありません。"), smallFont);
        if (back.Update(font) == kButtonClicked) {
            state_.guildStep = kGuildLeave;
            break;
        }
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}
