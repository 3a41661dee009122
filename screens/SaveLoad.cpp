#include "screens/SaveLoad.h"
#include "screens/ScreenButtons.h"

#include <cstdio>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/GamePaths.h"
#include "ui/Colours.h"
#include "core/Translate.h"
#include "ui/Fonts.h"

// The save folder chosen at start-up, or "sav" named relative to the current
// directory, as the data folder is, so saving works in a working folder of
// any depth.
SaveLoad::SaveLoad() : saveFolderPath(ChosenSaveFolder().value_or(kSaveFolder)) {
    for (int i = 0; i < kSaveSlotCount; ++i) {
        slotButtons[i] = Button(file_buttons::Slot(i), FormatText(_("ファイル%02d"), i + 1));
    }
    backButton = Button(file_buttons::kBack, _("戻る"));
    buttonFont = CreateButtonFont();
    infoFont = CreateTextFont();
}

// An empty folder is one the game cannot keep saves in: every slot reads as
// empty and every save fails.
bool SaveLoad::ReadSaveFile(const std::string& fileName, GameState& state) const {
    return !saveFolderPath.empty() && ::ReadSaveFile(saveFolderPath / fileName, state);
}

bool SaveLoad::WriteSaveFile(const std::string& fileName, const GameState& state) const {
    return !saveFolderPath.empty() && ::WriteSaveFile(saveFolderPath / fileName, state);
}

void SaveLoad::DrawInfoPanel(int slot) const {
    GameState shown;
    ResetGameState(shown);
    const bool read = ReadSaveFile(SaveFileName(slot), shown);

    DrawRectangle(50, 360, 210, 440, kWhite, 1);
    DrawRectangle(51, 361, 209, 439, kBlack, 1);
    if (read) {
        const int size = QueryFontSize(infoFont);
        DrawTextWithFont(52, 362, _("ランク:"), kWhite, infoFont);
        DrawTextWithFont(52, 362 + size, _(kRankNames[shown.rank]), kWhite, infoFont);
        DrawTextWithFont(52, 402, _("都市:"), kWhite, infoFont);
        DrawTextWithFont(52, 402 + size, _(kCityNames[shown.cityIndex]), kWhite, infoFont);
    } else {
        DrawTextWithFont(52, 362, _(kNoDataMessage), kWhite, infoFont);
    }
}

void SaveLoad::DrawSaveFailure() const {
    const std::string first = FormatText(_("ファイル%02dに書き込めませんでした。"), failedSlot);
    const int size = QueryFontSize(infoFont);
    DrawRectangle(190, 190, 450, 250, kWhite, 1);
    DrawRectangle(191, 191, 449, 249, kBlack, 1);
    DrawTextWithFont(200, 200, first.c_str(), kWhite, infoFont);
    DrawTextWithFont(200, 200 + size + 4, _("データはセーブされていません。"), kWhite, infoFont);
}

bool SaveLoad::FileScreenStep(int mode) {
    bool acted = false;
    for (int i = 0; i < kSaveSlotCount; ++i) {
        const int result = slotButtons[i].Update(buttonFont);
        if (result != kButtonHover && result != kButtonClicked) continue;
        const std::string fileName = SaveFileName(i + 1);
        DrawInfoPanel(i + 1);
        if (result != kButtonClicked || acted) continue;

        if (mode == kFileScreenLoad) {
            GameState loaded;
            ResetGameState(loaded);
            if (ReadSaveFile(fileName, loaded) && targetState != nullptr) {
                *targetState = loaded;
                onLoaded();
            }
        } else {
            onBeforeSave();
            const bool saved = targetState == nullptr || WriteSaveFile(fileName, *targetState);
            failedSlot = saved ? 0 : i + 1;
        }
        acted = true;
    }
    if (mode == kFileScreenSave && failedSlot != 0) DrawSaveFailure();
    if (backButton.Update(buttonFont) == kButtonClicked) {
        failedSlot = 0;
        onBack();
        return true;
    }
    // A failed save keeps the screen open, with its message, for another slot.
    return acted && failedSlot == 0;
}
