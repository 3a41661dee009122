// The pictures and fonts a battle is drawn with, apart from its state
// (BattleSim runs without any): the map rendered once from the tile sheet
// into an off-screen image that every frame shows with a single draw, the
// unit, enemy and facility sheets, the labels' fonts and the panel's. The
// map previews of the request office and the guild render a map the same
// way.
#pragma once

#include "platform/Handles.h"
#include "battle/BattleField.h"
#include "battle/BattleRoster.h"

struct FieldArt {
    ImageHandle tileSheet;   // "map.bmp"
    ImageHandle fieldImage;  // 480 x 480, the rendered map
};

// Loads the tile sheet, makes the field image and draws the field's 225
// cells on BACK, captured into the field image.
FieldArt RenderFieldArt(const BattleField& field);
void DrawField(const FieldArt& art);

struct BattleArt {
    FieldArt field;
    ImageHandle facingSheets[kFacingCount];  // "mapmeka1.bmp" ..
    ImageHandle enemySheets[kFacingCount];   // "mapenemy1.bmp" .., -1 missing
    ImageHandle facilitySheet;               // "town.bmp"
    FontHandle labelFont;                    // "Lv.%d" and "+%d"
    FontHandle smallFont;                    // "回避"
    FontHandle buttonFont;                   // the panel's buttons, the pause box
    FontHandle descFont;                     // a unit's or an enemy's text
    FontHandle panelFont;                    // the panel's figures
    FontHandle commandFont;                  // recall and upgrade
};

// Every picture (white transparent), the field's map rendered, and the fonts.
BattleArt LoadBattleArt(const BattleField& field);

// The sheet an enemy facing `facing` is drawn from: its own livery, or the
// unit sheet when the data folder has none.
int EnemySheet(const BattleArt& art, int facing);
