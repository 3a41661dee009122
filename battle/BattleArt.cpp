/*
 * Loads a battle's pictures and fonts and prepares its map. LoadBattleArt sets the transparent
 * colour, then RenderFieldArt composes the map cell by cell on BACK and captures it, so DrawField
 * needs only one draw per frame. RenderFieldArt leaves FRONT as the draw target, so a caller that
 * draws on BACK selects it again afterwards.
 */
#include "battle/BattleArt.h"

#include <algorithm>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "ui/Fonts.h"

namespace {

ImageHandle LoadPicture(const char* file) {
    return ImageHandle(LoadImageFile(DataPath(kImageFolder, file).c_str()));
}

}  // namespace

FieldArt RenderFieldArt(const BattleField& field) {
    FieldArt art;
    art.tileSheet = LoadPicture(kTileSheetImage);
    art.fieldImage = ImageHandle(MakeOffscreenImage(kFieldPixels, kFieldPixels));
    SetDrawTarget(BACK);
    for (int col = 0; col < kMapSize; ++col) {
        for (int row = 0; row < kMapSize; ++row) {
            const TileChoice tile = ChooseTile(field, col, row);
            // Map cell (2, 1) lands at pixel (64, 32); the source is the tile set's origin plus
            // the chosen tile's offset.
            DrawImageRegion(kCellPixels * col, kCellPixels * row,
                            field.sheetX + kCellPixels * tile.tx,
                            field.sheetY + kCellPixels * tile.ty, kCellPixels, kCellPixels,
                            art.tileSheet, 0);
        }
    }
    CaptureDrawTarget(0, 0, kFieldPixels, kFieldPixels, art.fieldImage);
    // BACK served only as a canvas here, so it is wiped once the capture holds the map.
    ClearDrawTarget();
    SetDrawTarget(FRONT);
    return art;
}

void DrawField(const FieldArt& art) { DrawImage(0, 0, art.fieldImage, 0); }

BattleArt LoadBattleArt(const BattleField& field) {
    BattleArt art;
    SetTransparentColor(255, 255, 255);
    art.field = RenderFieldArt(field);
    for (int i = 0; i < kFacingCount; ++i) {
        art.facingSheets[i] = LoadPicture(kUnitSheetImages[i]);
        art.enemySheets[i] = LoadPicture(kEnemySheetImages[i]);
    }
    art.facilitySheet = LoadPicture(kFacilitySheetImage);
    art.labelFont = CreateGameFont(10, 4, FONT_OUTLINED);
    art.smallFont = CreateGameFont(10, 3, FONT_OUTLINED);
    art.buttonFont = CreateGameFont(14, 6, FONT_PLAIN);
    art.descFont = CreateGameFont(12, 3, FONT_PLAIN);
    art.panelFont = CreateTextFont();
    art.commandFont = CreateSmallFont();
    return art;
}

int EnemySheet(const BattleArt& art, int facing) {
    // A facing outside the table still picks a sheet: -1 uses the first.
    const int f = std::clamp(facing, 0, kFacingCount - 1);
    return art.enemySheets[f] >= 0 ? art.enemySheets[f] : art.facingSheets[f];
}
