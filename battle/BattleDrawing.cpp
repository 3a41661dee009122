/*
 * Draws the battle's objects in layers: facilities, placed units, enemies, then shots, so that
 * later ones cover earlier ones. DrawBattleObjects rolls the shakes once per frame and hands the
 * same set to units and enemies, looked up by slot and by position in the enemy list. A shake
 * moves only the icon; labels and bars stay at the object's own position.
 */
#include "battle/BattleDrawing.h"

#include <algorithm>

#include "platform/Platform.h"
#include "core/Translate.h"
#include "battle/Shaking.h"
#include "ui/Colours.h"

namespace {

constexpr int kShotAlpha = 120;

// One pixel of height per 8 HP, kept within 4 to 16: a maximum of 80 gives 10, 20 gives 4 and 200
// gives 16.
int BarHeight(int maxHp) { return std::clamp(maxHp / 8, 4, 16); }

void DrawFacilities(const BattleArt& art, const BattleRoster& roster) {
    for (const auto& facility : roster.facilities) {
        if (!facility) continue;
        const Facility& f = *facility;
        DrawImageRegion(f.x, f.y, f.spriteX, f.spriteY, f.width, f.height, art.facilitySheet, 1);
        const int g = BarHeight(f.maxHp);
        const int x = f.x, y = f.y, w = f.width, h = f.height;
        const unsigned colour = f.barColour == 2 ? kBlue : kGreen;
        // The bar lies inside the bottom edge of the picture and thickens upwards: a white frame,
        // red for the HP lost, then the coloured part over the red.
        DrawRectangle(x, y + h - g, x + w, y + h, kWhite, 1);
        DrawRectangle(x + 1, y + h - g + 1, x + w - 1, y + h - 1, kRed, 1);
        // Multiplying before dividing keeps the fraction: a facility 64 wide with 30 of 40 HP
        // fills 62 * 30 / 40 = 46 pixels. A maximum of zero draws an empty bar.
        const int filled = f.maxHp > 0 ? (w - 2) * f.hp / f.maxHp : 0;
        DrawRectangle(x + 1, y + h - g + 1, x + 1 + filled, y + h - 1, colour, 1);
    }
}

void DrawUnitImage(const Unit& unit, int sheet, int jx, int jy) {
    DrawImageRegion(unit.x + jx, unit.y + jy, unit.iconRect.x, unit.iconRect.y, 32, 32, sheet, 1);
}

void DrawPlacedUnits(const BattleArt& art, BattleSim& sim, const FrameShakes& shakes) {
    const BattleRoster& roster = sim.roster;
    for (int slot = 0; slot < kMaxUnits; ++slot) {
        const Unit* unit = roster.units[slot].get();
        if (unit == nullptr) continue;
        const int facing = std::clamp(unit->facing, 0, kFacingCount - 1);
        DrawUnitImage(*unit, art.facingSheets[facing], shakes.units[slot].x, shakes.units[slot].y);
        const int bonus = sim.LinkBonus(slot);
        if (bonus > 0)
            DrawFormattedTextWithFont(unit->x, unit->y + 1, kWhite, art.labelFont, "+%d", bonus);
        DrawFormattedTextWithFont(unit->x, unit->y + 20, kWhite, art.labelFont, "Lv.%d",
                                  unit->level);
    }
}

void DrawEnemies(const BattleArt& art, const BattleRoster& roster, const FrameShakes& shakes) {
    for (size_t i = 0; i < roster.enemies.size(); ++i) {
        const Unit& enemy = roster.enemies[i];
        DrawUnitImage(enemy, EnemySheet(art, enemy.facing), shakes.enemies[i].x, shakes.enemies[i].y);
        const int x = enemy.x, y = enemy.y;
        // An enemy's maximum is worked out from its level, where a facility stores its own.
        const int maxHp = MaxHpAt(enemy, enemy.level);
        const int g = BarHeight(maxHp);
        DrawRectangle(x, y - g + 28, x + 32, y + 28, kWhite, 1);
        DrawRectangle(x + 1, y - g + 29, x + 31, y + 27, kRed, 1);
        // The inside of the bar is 30 pixels wide, so 30 of 50 HP fills 18.
        const int filled = maxHp > 0 ? enemy.hp * 30 / maxHp : 0;
        DrawRectangle(x + 1, y - g + 29, x + 1 + filled, y + 27,
                      enemy.side == kEnemySide ? kBlue : kGreen, 1);
        DrawFormattedTextWithFont(x, y + 20, kWhite, art.labelFont, "Lv.%d", enemy.level);
        if (enemy.marked) {
            DrawCircleShape(x + 16, y + 16, 6, kWhite, 0);
            DrawCircleShape(x + 16, y + 16, 4, kBlue, 0);
            DrawCircleShape(x + 16, y + 16, 2, kWhite, 0);
        }
        if (enemy.evadeShow > 0)
            DrawTextWithFont(x, y + 2 * enemy.evadeShow, _("回避"), kWhite, art.smallFont);
    }
}

void DrawShots(const BattleRoster& roster) {
    // Shots belong to the weapon of the unit that fired them, so an emptied slot has none to draw.
    for (const auto& unit : roster.units) {
        if (!unit) continue;
        for (const Shot& shot : unit->weapon.shots) {
            if (!shot.active) continue;
            // A non-zero blastTimer means the shot has hit and shows as a blast instead of a
            // flying disc.
            if (shot.blastTimer != 0) {
                // The blast grows from the point of impact.
                const int k = shot.blastTotal > 0
                                  ? (shot.blastTotal - shot.blastTimer) * shot.blastW / shot.blastTotal
                                  : 0;
                // Growth is quick, then capped. With blastTotal 10 and blastW 64, a timer of 9
                // gives k = 6 and radius 24; 8 gives k = 12 and the full radius of 32.
                const int radius = std::min(shot.blastW, 8 * k) / 2;
                SetBlendMode(BLEND_ALPHA, kShotAlpha);
                DrawCircleShape(shot.x, shot.y, radius, static_cast<unsigned>(shot.blastColour), 1);
                // Put back at once, or the next shots and the panel would be drawn translucent
                // too.
                SetBlendMode(BLEND_NONE, 255);
            } else {
                // The grey disc is one pixel larger in radius than the coloured one over it, which
                // leaves a thin outline.
                DrawCircleShape(shot.x, shot.y, shot.radius, kGrey, 1);
                DrawCircleShape(shot.x, shot.y, shot.radius - 1,
                                static_cast<unsigned>(shot.shotColour), 1);
            }
        }
    }
}

}  // namespace

void DrawBattleObjects(const BattleArt& art, BattleSim& sim) {
    const FrameShakes shakes = RollShakes(sim.roster);
    DrawFacilities(art, sim.roster);
    DrawPlacedUnits(art, sim, shakes);
    DrawEnemies(art, sim.roster, shakes);
    DrawShots(sim.roster);
}
