#include "battle/Battle.h"

#include <algorithm>

#include "platform/Platform.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Shortcuts.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/OverlayText.h"
#include "core/Translate.h"
#include "core/Watch.h"
#include "content/UnitTable.h"
#include "battle/BattleDrawing.h"
#include "battle/PadCommands.h"
#include "battle/GuideView.h"
#include "battle/Panel.h"
#include "battle/PanelLayout.h"
#include "battle/PauseHint.h"

Battle::Battle(GameState state, Stage stage)
    : sim(state, stage, BuildUnitTable()),
      art(LoadBattleArt(sim.field)),
      upgradeSound(LoadSoundFile(DataPath(kSoundFolder, kUpSound).c_str())),
      recallSound(LoadSoundFile(DataPath(kSoundFolder, kCollectSound).c_str())) {
    gameWatch.battle = &sim;
    record.ticks = &sim.ticksDone;
    sim.listener = &record;
    SetBattleRunning(true);
}

Battle::~Battle() {
    SetBattleRunning(false);
    if (gameWatch.battle == &sim) gameWatch.battle = nullptr;
}

GameState Battle::run() {
    sim.StartRun(ReadProcessClock());
    PlayMusicFile(DataPath(kMusicFolder, sim.stage.music).c_str(), PLAY_LOOP);
    SetDrawTarget(BACK);

    int result = kBattleRunning;
    while (result == kBattleRunning && !windowClosed_ && !left_ && PumpMessages() != -1) {
        if (!TakeShortcuts()) break;
        const int now = ReadProcessClock();
        ReadMousePosition(&mouseX, &mouseY);
        // A frame is drawn only for a tick less than one tick late.
        result = sim.RunPass(now, [&] {
            if (sim.FrameDue(now)) DrawFrame();
        });
        // Between ticks the loop only polls: the window rests instead, and
        // while the battle stands still, until it next changes. The ticks it
        // rested through change nothing; they run before the next input.
        if (result == kBattleRunning && !windowClosed_ && !left_) {
            const int still = StillUntil();
            if (IdleUntilChange(sim.NextDueTime(), still) == 1) sim.RunStillTicks(ReadProcessClock(), still);
        }
    }

    if (result != kBattleRunning) {
        ShowResult(result);
        sim.gameState.officeStep = result;
        sim.gameState.guildStep = result;
    }
    SetDrawTarget(FRONT);
    StopMusicFile();
    return sim.gameState;
}

int Battle::StillUntil() const {
    if (GuideOn()) return sim.now;  // its views count the ticks
    return std::min(sim.StillUntil(), WaveStripMovesAt(sim));
}

void Battle::DrawFrame() {
    DrawAndClick();
    if (GuideOn()) DrawGuide(*this);
    PresentFrame();
    if (guidedPauseDue_) {
        guidedPauseDue_ = false;
        if (!GuidedPause()) windowClosed_ = true;
    }
}

void Battle::DrawAndClick() {
    DrawField(art.field);
    DrawCursorBox(sim.field);
    DrawBattleObjects(art, sim);
    const ClickEdges edges = AdvanceClickLatches(ReadMouseButtons());
    leftClick = edges.left;
    rightClick = edges.right;
    if (leftClick) sim.ClickMark(mouseX, mouseY);
    UpdatePanel(*this);
}

// The keys of the battle since the last pass; false when the window closed
// while the battle was paused.
bool Battle::TakeShortcuts() {
    // The keys held back by a guided pause first, in the order pressed.
    std::vector<Shortcut> held;
    held.swap(heldKeys_);
    for (const Shortcut& key : held) {
        if (!TakeShortcut(key)) return false;
    }
    Shortcut key;
    while (TakeBattleShortcut(key)) {
        if (!TakeShortcut(key)) return false;
    }
    return true;
}

bool Battle::TakeShortcut(const Shortcut& key) {
    switch (key.action) {
        case ShortcutAction::Pause:
            if (GuideOn()) {
                guidedPauseDue_ = !guidedPauseDue_;
                return true;
            }
            return Pause();
        case ShortcutAction::NextWave: sim.PressNextWave(); break;
        case ShortcutAction::Speed: sim.SetSpeed(key.value); break;
        case ShortcutAction::SpeedStep:
            sim.SetSpeed(std::clamp(sim.speedIndex + key.value, 0, kSpeedCount - 1));
            break;
        case ShortcutAction::CycleType: CycleSortieType(sim, key.value); break;
        case ShortcutAction::Halt:
            // A pad pulled out pauses a running battle, never unpauses one.
            if (GuideOn()) {
                guidedPauseDue_ = true;
                return true;
            }
            return Pause();
        case ShortcutAction::Cancel: sim.Cancel(sim.panelMode); break;
        default: break;
    }
    return true;
}

// The last drawn frame with the pause box, until Space or P (or the pad's
// Start). The clock is
// held meanwhile, so the battle goes on as if it had never stopped; clicks
// and the battle's other keys do nothing. False when the window closed.
bool Battle::Pause() {
    HoldProcessClock();
    SaveDrawSettings();
    SetDrawTarget(BACK);
    SetBlendMode(BLEND_NONE, 255);
    const ImageHandle frozen(MakeOffscreenImage(kScreenWidth, kScreenHeight));
    CaptureDrawTarget(0, 0, kScreenWidth, kScreenHeight, frozen);
    const char* title = _(kPausedTitle);
    // Told once, for the device that paused the battle.
    const std::string hintText = PauseHint();
    const char* hint = hintText.c_str();
    const int titleWidth = TextWidthWithFont(title, TextColumns(title), art.buttonFont);
    const int hintWidth = TextWidthWithFont(hint, TextColumns(hint), art.panelFont);
    bool paused = true;
    bool open = true;
    while (paused) {
        DrawImage(0, 0, frozen, 0);
        DrawRectangle(140, 200, 500, 280, kWhite, 1);
        DrawRectangle(142, 202, 498, 278, kBlack, 1);
        DrawTextWithFont(320 - titleWidth / 2, 215, title, kWhite, art.buttonFont);
        DrawTextWithFont(320 - hintWidth / 2, 248, hint, kWhite, art.panelFont);
        PresentFrame();
        if (PumpMessages() == -1) {
            open = false;
            break;
        }
        AdvanceClickLatches(ReadMouseButtons());
        Shortcut key;
        while (TakeBattleShortcut(key)) {
            if (key.action == ShortcutAction::Pause) paused = false;
        }
    }
    DrawImage(0, 0, frozen, 0);  // BACK as the battle left it
    RestoreDrawSettings();
    ReleaseProcessClock();
    return open;
}

// The battle as it stands, live under the mouse, with the clock held: the
// panel takes clicks as on any frame, the battle's keys wait for the end of
// the pause, but Esc, which cancels at once.
bool Battle::GuidedPause() {
    HoldProcessClock();
    bool open = true;
    for (;;) {
        if (PumpMessages() == -1) {
            open = false;
            break;
        }
        bool resume = false;
        for (Shortcut key; TakeBattleShortcut(key);) {
            if (key.action == ShortcutAction::Pause) resume = true;
            else if (key.action == ShortcutAction::Cancel) sim.Cancel(sim.panelMode);
            else if (key.action != ShortcutAction::Halt) heldKeys_.push_back(key);  // paused already
        }
        if (resume) break;
        ReadMousePosition(&mouseX, &mouseY);
        DrawAndClick();
        DrawGuide(*this);
        DrawGuidePauseBanner(*this);
        PresentFrame();
    }
    ReleaseProcessClock();
    return open;
}

// The frozen field with the result box, until the next click.
void Battle::ShowResult(int result) {
    SetDefaultFontSize(14);
    SetDefaultFontThickness(6);
    const char* text = result == kBattleWon ? _("あなたの勝ちです") : _("あなたの負けです");
    while (PumpMessages() != -1) {
        if (ReadLeftClick()) break;
        DrawField(art.field);
        DrawBattleObjects(art, sim);
        DrawRectangle(180, 220, 390, 260, kWhite, 1);
        DrawRectangle(181, 221, 389, 259, kBlack, 1);
        DrawTextDefaultFont(181, 221, text, kWhite);
        if (GuideOn()) DrawGuideResult(*this, result);
        PresentFrame();
    }
}
