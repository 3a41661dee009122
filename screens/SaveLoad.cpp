#include "screens/SaveLoad.h"
#include "screens/ScreenButtons.h"

#include <cstdio>
#include <system_error>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/GamePaths.h"
#include "core/Guide.h"
#include "core/Watch.h"
#include "ui/Colours.h"
#include "core/Translate.h"
#include "screens/ConfirmBox.h"
#include "ui/Fonts.h"

namespace {

// The file's name as the screen shows it: "ファイル03", or the autosave.
std::string SlotTitle(int slot) {
    return slot == kAutoSaveSlot ? std::string(_("自動セーブ")) : FormatText(_("ファイル%02d"), slot);
}

// The English panel keeps its text off the frame; the Japanese one draws as
// it always has.
int PanelMargin() { return LanguageInUse() == Language::English ? 4 : 0; }

}  // namespace

std::string SlotFileName(int slot) {
    return slot == kAutoSaveSlot ? AutoSaveFileName() : SaveFileName(slot);
}

// The save folder chosen at start-up, or "sav" named relative to the current
// directory, as the data folder is, so saving works in a working folder of
// any depth.
SaveLoad::SaveLoad() : saveFolderPath(ChosenSaveFolder().value_or(kSaveFolder)) {
    for (int i = 0; i < kSaveSlotCount; ++i) {
        slotButtons[i] = Button(file_buttons::Slot(i), SlotTitle(i + 1));
    }
    autoSaveButton = Button(file_buttons::kAutoSave, SlotTitle(kAutoSaveSlot));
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

bool SaveLoad::FileIsThere(const std::string& fileName) const {
    std::error_code error;
    return !saveFolderPath.empty() &&
           std::filesystem::symlink_status(saveFolderPath / fileName, error).type() !=
               std::filesystem::file_type::not_found &&
           !error;
}

bool SaveLoad::SlotHoldsProgress(const GameState& state) const {
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
        GameState saved;
        ResetGameState(saved);
        if (ReadSaveFile(SaveFileName(slot), saved) && SameProgress(saved, state)) return true;
    }
    return false;
}

void SaveLoad::DrawInfoPanel(int slot) const {
    GameState shown;
    ResetGameState(shown);
    const std::string fileName = SlotFileName(slot);
    const bool read = ReadSaveFile(fileName, shown);

    DrawRectangle(50, 360, 210, 440, kWhite, 1);
    DrawRectangle(51, 361, 209, 439, kBlack, 1);
    const int x = 52 + PanelMargin(), y = 362 + PanelMargin() / 2;
    if (read) {
        const int size = QueryFontSize(infoFont);
        DrawTextWithFont(x, y, _("ランク:"), kWhite, infoFont);
        DrawTextWithFont(x, y + size, _(kRankNames[shown.rank]), kWhite, infoFont);
        DrawTextWithFont(x, y + 40, _("都市:"), kWhite, infoFont);
        DrawTextWithFont(x, y + 40 + size, _(kCityNames[shown.cityIndex]), kWhite, infoFont);
    } else if (GuideOn() && FileIsThere(fileName)) {
        // Not an empty slot: a file is there, and saving over it loses it.
        DrawTextWithFont(x, y, _("壊れたファイルです"), kWhite, infoFont);
        DrawTextWithFont(x, y + QueryFontSize(infoFont), _("（読み込めません）"), kWhite, infoFont);
    } else {
        DrawTextWithFont(x, y, _(kNoDataMessage), kWhite, infoFont);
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

// A click on a slot in load mode ends the step, whether or not a file was
// read; with the Guide, a no to losing unsaved progress does not.
bool SaveLoad::Load(int slot) {
    GameState loaded;
    ResetGameState(loaded);
    if (!ReadSaveFile(SlotFileName(slot), loaded) || targetState == nullptr) return true;
    if (GuideOn() && !SameProgress(loaded, *targetState) && ProgressWouldBeLost() &&
        !Confirmed({_("今のゲームはどのファイルにもセーブされていません。"),
                    FormatText(_("%sを読み込むと、今のゲームは失われます。"), SlotTitle(slot).c_str()),
                    _("読み込みますか？")})) {
        return false;
    }
    *targetState = loaded;
    onLoaded();
    return true;
}

// With the Guide, a save over a file asks first, naming what it holds.
bool SaveLoad::Save(int slot) {
    const std::string fileName = SlotFileName(slot);
    if (GuideOn() && FileIsThere(fileName)) {
        GameState there;
        ResetGameState(there);
        const std::string holds =
            ReadSaveFile(fileName, there)
                ? FormatText(_("%sには「%s・%s」のデータがあります。"), SlotTitle(slot).c_str(),
                             _(kRankNames[there.rank]), _(kCityNames[there.cityIndex]))
                : FormatText(_("%sは壊れていて読み込めないファイルです。"), SlotTitle(slot).c_str());
        if (!Confirmed({holds, _("上書きしてセーブしますか？")})) return false;
    }
    onBeforeSave();
    const bool saved = targetState == nullptr || WriteSaveFile(fileName, *targetState);
    failedSlot = saved ? 0 : slot;
    return true;
}

bool SaveLoad::StepSlot(Button& button, int slot, int mode, bool& handled) {
    const int result = button.Update(buttonFont);
    if (result != kButtonHover && result != kButtonClicked) return false;
    DrawInfoPanel(slot);
    if (result != kButtonClicked || handled) return false;
    handled = true;
    return mode == kFileScreenLoad ? Load(slot) : Save(slot);
}

bool SaveLoad::FileScreenStep(int mode) {
    gameWatch.fileScreenFrame = FramesShown();
    bool acted = false;
    bool handled = false;
    if (mode == kFileScreenLoad && GuideOn()) {
        acted = StepSlot(autoSaveButton, kAutoSaveSlot, mode, handled);
    }
    for (int i = 0; i < kSaveSlotCount; ++i) {
        if (StepSlot(slotButtons[i], i + 1, mode, handled)) acted = true;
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
