/*
 * Lets the player pick which owned unit types go into a battle, for both the office and the guild.
 * SortieChoice holds the rules without any drawing: it keeps the owned types and the chosen
 * positions among them. RunSortieSelection draws two lists over it and, after each change, brings
 * their rows back in line with the choice. The result leaves through the game state: the sortie
 * slots, the caller's next step and, for the guild, the fee.
 */
#include "screens/SortieSelection.h"

#include <algorithm>
#include <string>

#include "content/StageSummary.h"
#include "content/UnitTable.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/Translate.h"
#include "screens/ScreenButtons.h"
#include "screens/UnitPanel.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/ListBox.h"
#include "ui/TextPanel.h"

SortieChoice::SortieChoice(const GameState& state) {
    for (int t = 0; t < kUnitTypeCount; ++t) {
        // Position and type differ once a type is missing: with stock only of types 0, 2 and 5,
        // owned_ is {0, 2, 5} and position 1 means type 2.
        if (state.unitStock[t] != 0) owned_.push_back(t);
    }
}

bool SortieChoice::IsChosen(int ownedPosition) const {
    return std::find(chosen_.begin(), chosen_.end(), ownedPosition) != chosen_.end();
}

bool SortieChoice::Choose(int ownedPosition) {
    if (ownedPosition < 0 || ownedPosition >= static_cast<int>(owned_.size())) return false;
    // A full sortie and a second pick of the same position are both refused, so each owned type
    // goes in at most once, however many are in stock.
    if (static_cast<int>(chosen_.size()) >= kMaxSortieUnits || IsChosen(ownedPosition)) {
        return false;
    }
    chosen_.push_back(ownedPosition);
    // Keeps the chosen units in the order of the owned list, not of the clicks: picking position 2
    // and then 0 gives {0, 2}.
    std::sort(chosen_.begin(), chosen_.end());
    return true;
}

int SortieChoice::Cancel(int chosenIndex) {
    if (chosenIndex < 0 || chosenIndex >= static_cast<int>(chosen_.size())) return -1;
    int position = chosen_[chosenIndex];
    chosen_.erase(chosen_.begin() + chosenIndex);
    // The caller needs the owned position to enable that row again; -1 means nothing was removed.
    return position;
}

void SortieChoice::WriteSortie(GameState& state) const {
    for (int i = 0; i < kSortieSlots; ++i) {
        // Unused slots are written as -1, so no unit from an earlier sortie remains.
        state.sortie[i] = i < static_cast<int>(chosen_.size()) ? ChosenType(i) : -1;
    }
}

namespace {

const char* const kInstruction = N_("出撃させるユニットを選択して開始ボタンを押してください。");
const char* const kChooseHelp = N_("選択したユニットを出撃させます。");
const char* const kCancelHelp = N_("選択したユニットの出撃をキャンセルします。");

constexpr int kPanelX = 200;
constexpr int kPanelY = 240;

// Names come in the order of Chosen(), so a row of the chosen list is also the index that
// ChosenType and Cancel expect.
std::vector<std::string> ChosenNames(const SortieChoice& choice, const UnitTable& units) {
    std::vector<std::string> names;
    for (size_t i = 0; i < choice.Chosen().size(); ++i) {
        names.push_back(UnitName(units.rows[choice.ChosenType(static_cast<int>(i))]));
    }
    return names;
}

// The Guide's list of the enemies to come: the waves and enemies in all,
// then each type with its count, fliers in their own colour.
void DrawStageEnemies(const std::vector<SummaryLine>& lines, int titleFont, int font) {
    constexpr unsigned kFlierBlue = 0x66CCFF;
    constexpr int kTitleHeight = 26, kBottomMargin = 6;
    const ScreenRect& box = kSortieEnemiesBox;
    // Whole lines only: the division drops a partial line, and summary lines beyond the room are
    // not drawn.
    const int room = (box.h - kTitleHeight - kBottomMargin) / kSortieEnemiesLineHeight;
    const int shown = std::min(static_cast<int>(lines.size()), room);
    // The box shrinks to the lines shown; with none it is 26 + 6 = 32 pixels high.
    const int bottom = box.y + kTitleHeight + shown * kSortieEnemiesLineHeight + kBottomMargin;
    DrawRectangle(box.x, box.y, box.x + box.w, bottom, kWhite, 1);
    DrawRectangle(box.x + 1, box.y + 1, box.x + box.w - 1, bottom - 1, kBlack, 1);
    DrawTextWithFont(box.x + 6, box.y + 5, _("この戦いの敵"), kWhite, titleFont);
    for (int i = 0; i < shown; ++i) {
        const SummaryLine& line = lines[i];
        DrawTextWithFont(box.x + 6, box.y + kTitleHeight + i * kSortieEnemiesLineHeight,
                         line.text.c_str(), line.flying ? kFlierBlue : kWhite, font);
    }
}

}  // namespace

void RunSortieSelection(GameState& state, int background, const SortieCaller& caller) {
    Button start(sortie_buttons::kStart, _("開始"));
    Button back(sortie_buttons::kBack, _("戻る"));
    const UnitTable units = BuildUnitTable();
    const ImageHandle portraits = LoadPortraitSheet();

    // Cleared on entry, so leaving by the back button or closing the window also leaves an empty
    // sortie.
    for (int& slot : state.sortie) slot = -1;
    SortieChoice choice(state);

    ListBox owned(sortie_buttons::kOwnedRows);
    for (int t : choice.Owned()) owned.AddItem(UnitName(units.rows[t]));
    owned.Place(sortie_buttons::kOwnedList);
    if (caller.guild) {
        owned.CreatePrevPageButton(sortie_buttons::kGuildPrevPage);
        owned.CreateNextPageButton(sortie_buttons::kGuildNextPage);
    } else {
        owned.CreatePrevPageButton(sortie_buttons::kOfficePrevPage);
        owned.CreateNextPageButton(sortie_buttons::kOfficeNextPage);
    }

    // One row for each unit that may be chosen, so this list needs no page buttons.
    ListBox chosen(kMaxSortieUnits);
    chosen.Place(sortie_buttons::kChosenList);

    const FontHandle font = CreateButtonFont();
    const FontHandle smallFont = CreateSmallFont();
    const std::vector<SummaryLine> enemies =
        caller.stage != nullptr ? StageSummaryLines(*caller.stage, units.rows) : std::vector<SummaryLine>{};
    SetDrawTarget(BACK);

    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        DrawTextPanel(190, 10, 260, 50, _(kInstruction), smallFont);
        if (GuideOn() && caller.stage != nullptr) DrawStageEnemies(enemies, font, smallFont);

        const int ownedItem = owned.Update(font);
        if (owned.lastState == kButtonHover || owned.lastState == kButtonClicked) {
            const int t = choice.Owned()[ownedItem];
            // Uses the same rectangle as the instruction, replacing it while the mouse is on a
            // row.
            DrawTextPanel(190, 10, 260, 50, _(kChooseHelp), smallFont);
            DrawUnitPanel(units, portraits, kPanelX, kPanelY, t, state.unitStock[t], smallFont);
            // Choose has the last word: when it refuses, the row stays enabled and neither list
            // changes.
            if (owned.lastState == kButtonClicked && choice.Choose(ownedItem)) {
                owned.itemEnabled[ownedItem] = false;
                owned.RefreshLabels();
                // Rebuilt whole because sorting can put the new unit between two others. This
                // happens before chosen.Update below, so that call already works on the new rows.
                chosen.SetItems(ChosenNames(choice, units));
            }
        }

        DrawCaptionBox(_("出撃ユニット"), font);

        const int chosenItem = chosen.Update(font);
        if (chosen.lastState == kButtonHover || chosen.lastState == kButtonClicked) {
            const int t = choice.ChosenType(chosenItem);
            DrawTextPanel(190, 10, 260, 50, _(kCancelHelp), smallFont);
            DrawUnitPanel(units, portraits, kPanelX, kPanelY, t, state.unitStock[t], smallFont);
            if (chosen.lastState == kButtonClicked) {
                // Cancel takes a row of the chosen list and gives back a row of the owned list;
                // the two numbers usually differ.
                const int position = choice.Cancel(chosenItem);
                owned.itemEnabled[position] = true;
                owned.RefreshLabels();
                chosen.SetItems(ChosenNames(choice, units));
            }
        }

        // The order matters: the caller's question is asked only after a click with at least one
        // unit chosen. Without a confirmStart the answer counts as yes; a no keeps the screen and
        // the choice as they are.
        if (start.Update(font) == kButtonClicked && !choice.Chosen().empty() &&
            (!caller.confirmStart || caller.confirmStart())) {
            choice.WriteSortie(state);
            if (caller.guild) {
                state.guildStep = 1;
                // The fee is taken only here, once the start goes through, so going back costs
                // nothing.
                state.money -= caller.fee;
            } else {
                // Step 1 is kOfficeBattle; the 0 set by the back button is kOfficeList.
                state.officeStep = 1;
            }
            break;
        }
        if (back.Update(font) == kButtonClicked) {
            if (caller.guild) {
                state.guildStep = caller.backGuildStep;
            } else {
                state.officeStep = 0;
            }
            break;
        }
        PresentFrame();
    }

    // Both buttons and a closed window come through here, so the caller gets the front target back
    // each time.
    SetDrawTarget(FRONT);
}
