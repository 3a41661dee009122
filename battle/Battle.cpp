#include "battle/Battle.h"

#include "battle/BattleDrawing.h"
#include "battle/Panel.h"
#include "content/UnitTable.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Translate.h"
#include "core/Watch.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

Battle::Battle(GameState state, Stage stage) : sim(state, stage, BuildUnitTable()) {
    CreateBattleField(sim.field, sim.map, sim.stage.tileset);
    LoadRosterArt(sim.roster);
    battleButtonFont = CreateFontToHandle(kFontFace, 14, 6, FONT_PLAIN);
    descFont = CreateFontToHandle(kFontFace, 12, 3, FONT_PLAIN);
    panelFont = CreateTextFont();
    commandFont = CreateSmallFont();
    upgradeSound = LoadSoundFile(DataPath(kSoundFolder, kUpSound).c_str());
    recallSound = LoadSoundFile(DataPath(kSoundFolder, kCollectSound).c_str());
    gameWatch.battle = &sim;
}

Battle::~Battle() {
    if (gameWatch.battle == &sim) gameWatch.battle = nullptr;
    DestroyBattleField(sim.field);
    FreeRosterArt(sim.roster);
    DeleteSoundHandle(upgradeSound);
    DeleteSoundHandle(recallSound);
    DeleteFontHandle(battleButtonFont);
    DeleteFontHandle(descFont);
    DeleteFontHandle(panelFont);
    DeleteFontHandle(commandFont);
}

GameState Battle::run() {
    sim.StartRun(ReadProcessClock());
    PlayMusicFile(DataPath(kMusicFolder, sim.stage.music).c_str(), PLAY_LOOP);
    SetDrawTarget(BACK);

    int result = kBattleRunning;
    while (result == kBattleRunning && PumpMessages() != -1) {
        const int now = ReadProcessClock();
        ReadMousePosition(&mouseX, &mouseY);
        // A frame is drawn only for a tick less than one tick late.
        result = sim.RunPass(now, [&] {
            if (sim.FrameDue(now)) DrawFrame();
        });
        // Between ticks the loop only polls: the window rests instead.
        if (result == kBattleRunning) IdleUntilClock(sim.NextDueTime());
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

void Battle::DrawFrame() {
    DrawField(sim.field);
    DrawCursorBox(sim.field);
    DrawBattleObjects(sim);
    const ClickEdges edges = AdvanceClickLatches(ReadMouseButtons());
    leftClick = edges.left;
    rightClick = edges.right;
    if (leftClick) sim.ClickMark(mouseX, mouseY);
    UpdatePanel(*this);
    PresentFrame();
}

// The frozen field with the result box, until the next click.
void Battle::ShowResult(int result) {
    SetDefaultFontSize(14);
    SetDefaultFontThickness(6);
    const char* text = result == kBattleWon ? _("あなたの勝ちです") : _("あなたの負けです");
    while (PumpMessages() != -1) {
        if (ReadLeftClick()) break;
        DrawField(sim.field);
        DrawBattleObjects(sim);
        DrawRectangle(180, 220, 390, 260, kWhite, 1);
        DrawRectangle(181, 221, 389, 259, kBlack, 1);
        DrawTextDefaultFont(181, 221, text, kWhite);
        PresentFrame();
    }
}
