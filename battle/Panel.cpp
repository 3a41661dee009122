/*
 * Draws the battle panel and handles its mouse input in the same pass, once per call of
 * UpdatePanel. The panel mode selects a list of parts, and each part draws itself from the
 * simulation's current state. A part that accepts clicks hands them to a click function with the
 * mouse position, so a click can change the simulation while later parts are still to be drawn.
 * The order of the parts therefore matters both for what covers what and for which state is shown.
 * A right click is dealt with after all the parts.
 */
#include "battle/Panel.h"

#include <cstdio>
#include <string>

#include "battle/Battle.h"
#include "core/Translate.h"
#include "platform/Platform.h"
#include "ui/Colours.h"
#include "ui/WrappedText.h"

namespace {

constexpr unsigned kHoverBlue = kBlue;
constexpr unsigned kChosenBlue = 0x000099;
constexpr unsigned kSelectedText = 0x2222FF;
constexpr unsigned kInfoBack = 0x111111;

// Guards table lookups, as an empty slot or an unset choice holds a type outside the table.
bool IsType(int type) { return type >= 0 && type < kUnitTypeCount; }

// A unit type's icon facing down, from the player's sheet or the enemies'.
void DrawIcon(const Unit& unit, int sheet, int x, int y) {
    DrawImageRegion(x, y, unit.iconRect.x, unit.iconRect.y, 32, 32, sheet, 1);
}

// Leaves a one-pixel rim of whatever the caller painted beneath, which serves as the button's
// border. Note the parameter order: the width and label come before the position, the height after
// it.
void DrawButtonFace(Battle& battle, int w, const char* label, int x, int y, int h,
                    unsigned inner) {
    DrawRectangle(x + 1, y + 1, x + w - 1, y + h - 1, inner, 1);
    const int width = TextWidthWithFont(label, TextColumns(label), battle.art.buttonFont);
    DrawTextWithFont(x + (w - width) / 2, y + 2, label, kWhite, battle.art.buttonFont);
}

// The blue disc of a unit's reach around the cell of pixel (x, y).
void DrawRangeCircle(int x, int y, int range) {
    SetBlendMode(BLEND_ALPHA, 120);
    // Snaps to the centre of the cell, so the disc does not slide with the mouse: x 70 lies in
    // column 2 and gives centre 80. The range is in cells, hence the factor 32 for the radius.
    DrawCircleShape(32 * (x / 32) + 16, 32 * (y / 32) + 16, 32 * range, kHoverBlue, 1);
    // Without this reset everything drawn afterwards would be translucent as well.
    SetBlendMode(BLEND_NONE, 255);
}

// A unit or unit type at a level, in colour c.
void DrawUnitInfo(Battle& battle, const Unit& unit, int level, unsigned c) {
    // Serves both a placed unit, with its own level, and a table row, for which callers pass level
    // 1. Rows sit at fixed multiples of the line height.
    const BattleSim& sim = battle.sim;
    const int font = battle.art.panelFont;
    const int lh = QueryFontSize(font);
    DrawRectangle(480, 200, 640, 360, kInfoBack, 1);
    DrawTextWithFont(490, 210, UnitName(unit).c_str(), c, font);
    DrawIcon(unit, battle.art.facingSheets[0], 490, 210 + lh);
    DrawFormattedTextWithFont(525, 210 + lh, c, font, _("攻撃力 %d"), AttackAt(unit, level));
    DrawFormattedTextWithFont(525, 210 + 2 * lh, c, font, _("攻撃射程 %d"), RangeAt(unit, level));
    // The 10.0 forces a floating-point division: 3 shots with a reload of 20 show as 1.5.
    DrawFormattedTextWithFont(525, 210 + 3 * lh, c, font, _("攻撃速度 %3.1f"),
                              unit.weapon.shotCount * 10.0 / unit.weapon.reload);
    // Units without link power leave this row blank; the rows below do not move up.
    if (LinkPowerAt(unit, level) > 0)
        DrawFormattedTextWithFont(525, 210 + 4 * lh, c, font, _("連携力 %d"), LinkPowerAt(unit, level));
    DrawFormattedTextWithFont(525, 210 + 5 * lh, c, font, _("製造コスト %d"), unit.productionCost);
    // The slot number is used directly as an index, so the unit's type must be one of the sortie
    // slots' types.
    const ProductionSlot& slot = sim.slots[sim.SlotOf(unit.typeIndex)];
    DrawFormattedTextWithFont(525, 210 + 6 * lh, c, font, _("設置数 %d / %d"), slot.placed, slot.owned);
    DrawWrappedText(482, 220 + 7 * lh, 160, battle.art.descFont, c, _(unit.playerText));
}

void DrawEnemyInfo(Battle& battle, const Unit& enemy) {
    const int font = battle.art.panelFont;
    const int lh = QueryFontSize(font);
    // Covers the same area as DrawUnitInfo, so whichever of the two is drawn later in a frame is
    // the one seen.
    DrawRectangle(480, 200, 640, 360, kInfoBack, 1);
    DrawTextWithFont(490, 210, UnitName(enemy).c_str(), kWhite, font);
    DrawIcon(enemy, EnemySheet(battle.art, 0), 490, 210 + lh);
    DrawFormattedTextWithFont(525, 210 + lh, kWhite, font, _("攻撃力 %d"), AttackAt(enemy, enemy.level));
    DrawFormattedTextWithFont(525, 210 + 2 * lh, kWhite, font, _("守備力 %d"),
                              DefenceAt(enemy, enemy.level));
    DrawFormattedTextWithFont(525, 210 + 3 * lh, kWhite, font, _("移動 %d"), enemy.move);
    DrawFormattedTextWithFont(525, 210 + 4 * lh, kWhite, font, "HP %d/%d", enemy.hp,
                              MaxHpAt(enemy, enemy.level));
    DrawWrappedText(482, 220 + 5 * lh, 160, battle.art.descFont, kWhite, _(enemy.enemyText));
}

void DrawFacilityInfo(Battle& battle, const Facility& facility) {
    DrawRectangle(480, 200, 640, 320, kInfoBack, 1);
    DrawImageRegion(490, 210, facility.spriteX, facility.spriteY, 32, 32,
                    battle.art.facilitySheet, 1);
    DrawFormattedTextWithFont(525, 210, kWhite, battle.art.panelFont, "HP %d/%d", facility.hp,
                              facility.maxHp);
}

// The strip of coming waves slides left as the next launch draws near.
void DrawWaveBar(Battle& battle) {
    BattleSim& sim = battle.sim;
    // Blacks out the whole panel column, not just the strip. Parts that draw in the column must
    // come after this one or they disappear.
    DrawRectangle(480, 0, 640, 480, kBlack, 1);
    const int waveCount = static_cast<int>(sim.waveTypes.size());
    // first is the wave at the left end of the strip; shift is how many pixels the row has already
    // slid left.
    const auto [first, shift] = WaveStripNow(sim);
    // Icons that are partly slid out would otherwise spill onto the field left of x 480.
    SetClipArea(480, 0, 640, 40);
    DrawRectangle(480, 0, 640, 40, 0x999999, 1);
    for (int i = 0; i < kWaveStripShown && first + i < waveCount; ++i) {
        const int x = kWaveStripX - shift + kWaveStripStep * i;
        const int type = sim.waveTypes[first + i];
        // A wave with a type outside the table still shows its number, without an icon.
        if (IsType(type)) DrawIcon(sim.roster.unitTable.rows[type], EnemySheet(battle.art, 0), x, 4);
        DrawFormattedTextWithFont(x, 4, kWhite, battle.art.panelFont, "%d", first + i + 1);
    }
    // Clipping is global drawing state, so it is opened to the full 640 by 480 screen again before
    // the buttons are drawn.
    SetClipArea(0, 0, 640, 480);
    DrawRectangle(480, 0, 530, 40, kRed, 0);
    DrawRectangle(481, 1, 529, 39, 0xEE0000, 0);

    BattleButton(battle, kNextWaveButton, _("次ウェーブへ"));
    // The button's hover result is not used; the click function receives the mouse position
    // instead.
    if (battle.leftClick) NextWaveClick(sim, battle.mouseX, battle.mouseY);
    for (int i = 0; i < kSpeedCount; ++i) {
        const std::string text = FormatText(_("%d倍速"), kSpeedFactors[i]);
        const char* label = text.c_str();
        // The current speed is drawn lit and takes no click, since choosing it again would change
        // nothing.
        if (i == sim.speedIndex) {
            BattleButtonLit(battle, SpeedButton(i), label);
            continue;
        }
        BattleButton(battle, SpeedButton(i), label);
        if (battle.leftClick) SpeedClick(sim, i, battle.mouseX, battle.mouseY);
    }
}

void DrawProductionSlots(Battle& battle) {
    BattleSim& sim = battle.sim;
    const int mx = battle.mouseX, my = battle.mouseY;
    DrawTextWithFont(485, 80, _("生産ユニット"), kWhite, battle.art.panelFont);
    for (int i = 0; i < kSortieSlots; ++i) {
        const int type = sim.slots[i].typeIndex;
        if (!IsType(type)) continue;  // -1 is an empty slot
        const Unit& row = sim.roster.unitTable.rows[type];
        const int x = SlotX(i), y = SlotY(i);
        // The chosen frame comes first, so on a slot that is both chosen and hovered the hover
        // colour covers it.
        if (type == sim.chosenType) {
            DrawRectangle(x - 1, y - 1, x + 33, y + 33, kChosenBlue, 0);
            DrawRectangle(x, y, x + 32, y + 32, kChosenBlue, 0);
        }
        if (OverSlot(i, mx, my)) {
            DrawRectangle(x - 1, y - 1, x + 33, y + 33, kHoverBlue, 0);
            DrawRectangle(x, y, x + 32, y + 32, kHoverBlue, 0);
            // Needs both enough resources and a unit left to place: with 3 owned and 3 placed the
            // text is red however much is in stock. This sets the colour only; the click is passed
            // on either way.
            const bool affordable = sim.resources >= row.productionCost &&
                                    sim.slots[i].placed < sim.slots[i].owned;
            DrawUnitInfo(battle, row, 1, affordable ? kWhite : kRed);
            if (battle.leftClick) SlotClick(sim, i, mx, my);
        }
        DrawIcon(row, battle.art.facingSheets[0], x, y);
    }
    DrawFormattedTextWithFont(485, 165, kWhite, battle.art.panelFont, _("所持資源 %d"), sim.resources);
}

// What stands on the cell under the mouse; a click on a unit selects it.
void DrawHoverInfo(Battle& battle) {
    BattleSim& sim = battle.sim;
    const int col = battle.mouseX / 32;
    const int row = battle.mouseY / 32;
    // Units are looked up before facilities, and a unit found ends the function, so at most one
    // information box is drawn.
    const int slot = UnitSlotAt(sim.roster, col, row);
    if (slot >= 0) {
        const Unit& unit = *sim.roster.units[slot];
        DrawUnitInfo(battle, unit, unit.level, kWhite);
        if (battle.leftClick) HoverClick(sim, battle.mouseX, battle.mouseY);
        return;
    }
    const int facility = FacilityAt(sim.roster, col, row);
    if (facility >= 0) DrawFacilityInfo(battle, *sim.roster.facilities[facility]);
}

void DrawPlacement(Battle& battle) {
    BattleSim& sim = battle.sim;
    const int mx = battle.mouseX, my = battle.mouseY;
    // Off the field or on a cell that cannot be built on, neither the circle nor the click gets
    // through.
    if (!OverField(mx, my) || !IsBuildable(sim.field, mx / 32, my / 32)) return;
    if (IsType(sim.chosenType))
        DrawRangeCircle(mx, my, RangeAt(sim.roster.unitTable.rows[sim.chosenType], 1));
    if (battle.leftClick) PlacementClick(sim, mx, my);
}

// "label old→new" by `format` (two %s), for a value that grows with the next level.
void AddPreview(std::vector<std::string>& lines, const char* format, int before, int after) {
    // A value that stays the same at the next level adds no line, so the preview lists real gains
    // only: 12 and 15 give a line, 12 and 12 none.
    if (after > before)
        lines.push_back(
            FormatText(format, std::to_string(before).c_str(), std::to_string(after).c_str()));
}

void DrawCommandArea(Battle& battle) {
    BattleSim& sim = battle.sim;
    // The selection may be unset or point at a slot whose unit is gone; in both cases there is
    // nothing to command.
    if (sim.selectedUnit < 0 || !sim.roster.units[sim.selectedUnit]) return;
    const int font = battle.art.commandFont;
    const int lh2 = QueryFontSize(font);
    // Kept in a local so that the check after the recall looks at the same slot, whatever the
    // click does to the selection.
    const int slot = sim.selectedUnit;
    {
        // The reference is confined to this block because the recall below can destroy the unit.
        // It is fetched anew once the slot is known to be filled.
        const Unit& unit = *sim.roster.units[slot];
        DrawUnitInfo(battle, unit, unit.level, kSelectedText);
    }

    const int mx = battle.mouseX, my = battle.mouseY;
    if (BattleButton(battle, kRecallButton, _("回収"))) {
        DrawTextWithFont(490, 362, _("ユニットを回収します"), kWhite, font);
        DrawFormattedTextWithFont(490, 362 + lh2, kWhite, font, _("資源 +%d"), sim.RecallRefund(slot));
    }
    // The sound depends on the click function's result, so a click elsewhere stays silent.
    if (battle.leftClick && RecallClick(sim, mx, my))
        PlaySoundHandle(battle.recallSound, PLAY_BACKGROUND, 1);

    // Drawn before the check for a recalled unit, so the button does not flicker away in the frame
    // of the recall.
    const bool upgradeHovered = BattleButton(battle, kUpgradeButton, _("強化"));
    if (!sim.roster.units[slot]) return;  // recalled just now
    const Unit& unit = *sim.roster.units[slot];
    const int level = unit.level;
    // Cost and level are read before the upgrade click is handled, so the preview in the frame of
    // the click still shows the old step.
    const int cost = sim.UpgradeCost(slot);
    // At kMaxLevel there is no next level to compare with, so hovering shows no preview.
    if (upgradeHovered && level + 1 <= kMaxLevel) {
        DrawTextWithFont(490, 362, _("ユニットを強化します"), kWhite, font);
        std::vector<std::string> lines;
        AddPreview(lines, _("攻撃%s→%s"), AttackAt(unit, level), AttackAt(unit, level + 1));
        AddPreview(lines, _("連携%s→%s"), LinkPowerAt(unit, level), LinkPowerAt(unit, level + 1));
        AddPreview(lines, _("攻撃射程%s→%s"), RangeAt(unit, level), RangeAt(unit, level + 1));
        for (size_t k = 0; k < lines.size(); ++k)
            DrawTextWithFont(490, 362 + static_cast<int>(k + 1) * lh2, lines[k].c_str(), kWhite, font);
        // The cost follows directly under the gains: with two preview lines it stands on the third
        // row below the heading, with none on the first.
        DrawFormattedTextWithFont(490, 362 + static_cast<int>(lines.size() + 1) * lh2, kWhite, font,
                                  _("資源 -%d"), cost);
    }
    if (battle.leftClick && UpgradeClick(sim, mx, my))
        PlaySoundHandle(battle.upgradeSound, PLAY_BACKGROUND, 1);
}

void DrawMarkedEnemyInfo(Battle& battle) {
    for (const Unit& enemy : battle.sim.roster.enemies) {
        // The first marked enemy in roster order is shown and the search ends there.
        if (enemy.marked) {
            DrawEnemyInfo(battle, enemy);
            return;
        }
    }
}

}  // namespace

// Reports hovering, not clicking; callers combine it with leftClick or pass the click on
// themselves. The hovered face is painted over the normal one, inside the same white border.
bool BattleButton(Battle& battle, const ScreenRect& r, const char* label) {
    DrawRectangle(r.x, r.y, r.x + r.w, r.y + r.h, kWhite, 1);
    DrawButtonFace(battle, r.w, label, r.x, r.y, r.h, kBlack);
    if (!OverButton(r, battle.mouseX, battle.mouseY)) return false;
    DrawButtonFace(battle, r.w, label, r.x, r.y, r.h, kHoverBlue);
    return true;
}

void BattleButtonLit(Battle& battle, const ScreenRect& r, const char* label) {
    DrawRectangle(r.x, r.y, r.x + r.w, r.y + r.h, kWhite, 1);
    DrawButtonFace(battle, r.w, label, r.x, r.y, r.h, kHoverBlue);
}

void UpdatePanel(Battle& battle) {
    BattleSim& sim = battle.sim;
    // Taken once at the start, because a click handled by a part may switch the panel mode. The
    // list of parts and the cancel below both refer to the mode this frame began with.
    const int mode = sim.panelMode;
    for (PanelPart part : PanelParts(mode)) {
        switch (part) {
            case PanelPart::Placement: DrawPlacement(battle); break;
            case PanelPart::RangeCircle:
                // An earlier part may have removed the selected unit, so the slot is checked again
                // before it is read.
                if (sim.selectedUnit >= 0 && sim.roster.units[sim.selectedUnit]) {
                    const Unit& unit = *sim.roster.units[sim.selectedUnit];
                    DrawRangeCircle(unit.x, unit.y, RangeAt(unit, unit.level));
                }
                break;
            case PanelPart::WaveBar: DrawWaveBar(battle); break;
            case PanelPart::Slots: DrawProductionSlots(battle); break;
            case PanelPart::HoverInfo: DrawHoverInfo(battle); break;
            case PanelPart::CommandArea: DrawCommandArea(battle); break;
            case PanelPart::ChosenInfo:
                // Shows the chosen type at level 1, as it would be placed; without a valid choice
                // the part draws nothing.
                if (IsType(sim.chosenType))
                    DrawUnitInfo(battle, sim.roster.unitTable.rows[sim.chosenType], 1, kSelectedText);
                break;
            case PanelPart::MarkedEnemy: DrawMarkedEnemyInfo(battle); break;
        }
    }
    // Runs after the parts, so what a cancel changes is first seen in the next frame.
    if (battle.rightClick) sim.Cancel(mode);
}
