/*
 * Draws explanatory overlays on top of a battle frame, through three entry points. DrawGuide shows
 * the wave count, marks recent entries from the launch record and, if the mouse is on a wave of
 * the strip, lays that wave's summary over the information area. DrawGuidePauseBanner and
 * DrawGuideResult add the pause text and the end-of-battle text. The state comes from the
 * simulation and the battle record, and the helpers turn it into rectangles and text. Code that
 * switches to alpha blending switches it off again before returning, because the mode applies to
 * whatever is drawn next.
 */
#include "battle/GuideView.h"

#include <algorithm>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleReport.h"
#include "battle/PanelLayout.h"
#include "battle/PauseHint.h"
#include "content/StageSummary.h"
#include "core/OverlayText.h"
#include "core/Translate.h"
#include "platform/Platform.h"
#include "ui/Colours.h"
#include "ui/WrappedText.h"

namespace {

constexpr unsigned kInfoBack = 0x111111;
constexpr unsigned kGuideYellow = 0xFFDD33;
constexpr unsigned kFlierBlue = 0x66CCFF;
constexpr unsigned kFallenRed = 0xFF4444;
constexpr unsigned kHintColour = 0xAAAAAA;
constexpr long long kRippleTicks = 20;

// Guards the index into the unit table; a wave's type may lie outside it.
bool IsType(int type) { return type >= 0 && type < kUnitTypeCount; }

// Gives the x at which the text must start to end at right: with right 636 and a width of 80 it is
// 556.
int RightAligned(const char* text, int right, int font) {
    return right - TextWidthWithFont(text, TextColumns(text), font);
}

void DrawCellFrame(TilePoint cell, unsigned colour, int thickness) {
    const int x = 32 * cell.col, y = 32 * cell.row;
    // Nested one-pixel outlines that grow inward, so a thicker frame does not spread over the
    // neighbouring cells.
    for (int i = 0; i < thickness; ++i)
        DrawRectangle(x + i, y + i, x + 32 - i, y + 32 - i, colour, 0);
}

std::string AreaList(const std::vector<TilePoint>& cells) {
    std::vector<std::string> names;
    for (const TilePoint& cell : cells) {
        const std::string name = AreaName(cell);
        // Several entry cells can lie in one named area; the name is listed once, in the order
        // first met.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return ListOf(names, names.size());
}

// "ウェーブ n/N" and, on the right, how long until the next wave comes by
// itself: nothing once the last wave is in.
void DrawWaveCount(Battle& battle) {
    const BattleSim& sim = battle.sim;
    const int font = battle.art.commandFont;
    const int all = static_cast<int>(sim.waveTypes.size());
    // waveIndex counts from 0 and points at the latest wave sent, hence the 1 added for the
    // player.
    DrawFormattedTextWithFont(kWaveCountLeft, kWaveCountY, kWhite, font, _("ウェーブ%d/%d"),
                              sim.waveIndex + 1, all);
    std::string when;
    if (!sim.autoWaves) {
        when = _("開始待ち");
    } else if (!sim.waves.empty()) {
        const int left = std::max(0, sim.nextWaveTime - sim.now);
        // Rounds milliseconds up to seconds: 2000 shows 2, 2001 shows 3, and 0 appears only when
        // the time has come. The max keeps an overdue wave from showing a negative number.
        when = FormatText(_("次まで%d秒"), (left + 999) / 1000);
    }
    if (!when.empty())
        DrawTextWithFont(RightAligned(when.c_str(), kWaveCountRight, font), kWaveCountY, when.c_str(),
                         kGuideYellow, font);
}

// The hovered wave of the strip, over the information area; its entries
// framed on the field.
void DrawWaveInfo(Battle& battle, int wave) {
    BattleSim& sim = battle.sim;
    const WaveSummary summary = SummarizeWave(sim.stage, wave, sim.roster.unitTable.rows);
    for (const TilePoint& entry : summary.entries) DrawCellFrame(entry, kGuideYellow, 2);

    const ScreenRect& box = kWaveInfoBox;
    DrawRectangle(box.x, box.y, box.x + box.w, box.y + box.h, kInfoBack, 1);
    DrawRectangle(box.x, box.y, box.x + box.w, box.y + box.h, kGuideYellow, 0);
    const int font = battle.art.panelFont;
    const int lh = QueryFontSize(font) + 3;
    int y = box.y + 6;
    // Waves up to and including waveIndex have already been launched.
    const char* state = wave <= sim.waveIndex ? _("（出撃済）") : "";
    DrawFormattedTextWithFont(kWaveInfoX, y, kGuideYellow, font, _("ウェーブ %d%s"), wave + 1, state);
    y += lh;
    // With a type outside the table the name and icon are left out, and the count and level move
    // up by the missing name line.
    if (IsType(summary.type)) {
        const Unit& type = sim.roster.unitTable.rows[summary.type];
        DrawTextWithFont(kWaveInfoX, y, UnitName(type).c_str(), kWhite, font);
        y += lh;
        DrawImageRegion(kWaveInfoX, y, type.iconRect.x, type.iconRect.y, 32, 32,
                        EnemySheet(battle.art, 0), 1);
    }
    DrawFormattedTextWithFont(kWaveInfoTextX, y, kWhite, font, _("%d体"), summary.count);
    DrawFormattedTextWithFont(kWaveInfoTextX, y + lh, kWhite, font, "Lv%d", summary.level);
    // Skips the icon's 32 pixels and a gap; the count and level stand beside the icon and did not
    // move y.
    y += 32 + 6;
    if (summary.flying) {
        DrawTextWithFont(kWaveInfoX, y, _("飛行: 道を通らない"), kFlierBlue, font);
    } else {
        DrawTextWithFont(kWaveInfoX, y, _("地上: 道を進む"), kWhite, font);
    }
    y += lh;
    const std::string entries = FormatText(_("入口: %s"), AreaList(summary.entries).c_str());
    DrawWrappedText(kWaveInfoX - 5, y, box.x + box.w - kWaveInfoX, font, kWhite, entries);
}

// A yellow frame on each entry a wave came in at, fading over kEntryMarkTicks.
void DrawEntryMarks(Battle& battle) {
    const long long now = battle.sim.ticksDone;
    const std::vector<BattleRecord::Launch>& launches = battle.record.launches;
    // Walks from the newest launch back, which relies on the record being in tick order; that
    // order is what permits stopping at the first one too old.
    for (auto launch = launches.rbegin(); launch != launches.rend(); ++launch) {
        const long long age = now - launch->tick;
        if (age >= kEntryMarkTicks) break;  // and every launch before it
        // A launch with no entry cell or no enemies has nothing to mark. It is skipped, not a
        // reason to stop, as older launches may still be fresh enough.
        if (launch->entry.col < 0 || launch->count <= 0) continue;
        const TilePoint entry = launch->entry;
        // The opacity falls from 255 at age 0 to 155 at age 30 and 59 at age 59, so the mark is
        // still visible until it vanishes.
        SetBlendMode(BLEND_ALPHA, static_cast<int>(255 - 200 * age / kEntryMarkTicks));
        DrawCellFrame(entry, kGuideYellow, 3);
        // A ring spreading from the cell for the first ticks draws the eye.
        if (age < kRippleTicks) {
            // The ring stands 2 pixels outside the cell at age 0 and 21 pixels at age 19, its last
            // tick.
            const int spread = static_cast<int>(2 + age);
            const int x = 32 * entry.col, y = 32 * entry.row;
            DrawRectangle(x - spread, y - spread, x + 32 + spread, y + 32 + spread, kGuideYellow, 0);
        }
        // Blending ends before the number is drawn, so the number stays at full strength while its
        // frame fades.
        SetBlendMode(BLEND_NONE, 255);
        DrawFormattedTextWithFont(32 * entry.col + 4, 32 * entry.row + 4, kGuideYellow, battle.art.panelFont,
                                  "%d", launch->wave + 1);
    }
}

// Fills the box with the frame colour, then covers all but a one-pixel border with black.
void DrawBox(const ScreenRect& box, unsigned frame) {
    DrawRectangle(box.x, box.y, box.x + box.w, box.y + box.h, frame, 1);
    DrawRectangle(box.x + 1, box.y + 1, box.x + box.w - 1, box.y + box.h - 1, kBlack, 1);
}

// Frames the fallen facilities on the field, then lists the facts in white and the hint in yellow.
// The lines are wrapped before the box is drawn because its height depends on their number.
void DrawLossReport(Battle& battle) {
    const BattleSim& sim = battle.sim;
    const LossReport report = BuildLossReport(battle.record, sim);
    for (int f = 0; f < kFacilitySlots && f < static_cast<int>(sim.stage.facilities.size()); ++f) {
        if (!battle.record.fell[f]) continue;
        // The position comes from the stage, since a destroyed facility's slot in the roster has
        // been emptied. The loop is bounded by both the slot count and the stage's list, which may
        // be shorter.
        const Facility& facility = sim.stage.facilities[f];
        DrawCellFrame({facility.x / 32, facility.y / 32}, kFallenRed, 3);
    }
    struct Line {
        std::string text;
        unsigned colour;
    };
    std::vector<Line> lines;
    for (const std::string& fact : report.lines)
        for (const std::string& line : WrapText(kReportTextWidth, battle.art.commandFont, fact))
            lines.push_back({line, kWhite});
    // Index of the first hint line, used below to put the gap between facts and hint.
    const size_t facts = lines.size();
    for (const std::string& line : WrapText(kReportTextWidth, battle.art.commandFont, report.hint))
        lines.push_back({line, kGuideYellow});

    const ScreenRect& box = kLossReportBox;
    constexpr int kTitleHeight = 22, kGap = 4, kMargin = 8;
    // Five lines need 8 + 22 + 70 + 4 + 8 = 112 pixels. The box is capped at 210, which twelve
    // lines fill exactly.
    const int height = kMargin + kTitleHeight + static_cast<int>(lines.size()) * kReportLineHeight +
                       kGap + kMargin;
    DrawBox({box.x, box.y, box.w, std::min(height, box.h)}, kWhite);
    const int x = kReportTextX + 5;  // where DrawWrappedText would start its lines
    int y = box.y + kMargin;
    DrawTextWithFont(x, y, _("敗因"), kGuideYellow, battle.art.buttonFont);
    y += kTitleHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == facts) y += kGap;
        // Lines that would cross the bottom of the full box are dropped whole.
        if (y + kReportLineHeight > box.y + box.h) break;
        DrawTextWithFont(x, y, lines[i].text.c_str(), lines[i].colour, battle.art.commandFont);
        y += kReportLineHeight;
    }
}

}  // namespace

void DrawGuide(Battle& battle) {
    DrawWaveCount(battle);
    DrawEntryMarks(battle);
    // A negative result means the mouse is on no wave. The hovered wave is drawn last, so its
    // entry frames lie over the fading marks.
    const int wave = WaveAtStrip(battle.sim, battle.mouseX, battle.mouseY);
    if (wave >= 0) DrawWaveInfo(battle, wave);
}

void DrawGuidePauseBanner(Battle& battle) {
    const ScreenRect& r = kPauseBanner;
    SetBlendMode(BLEND_ALPHA, 190);
    DrawRectangle(r.x, r.y, r.x + r.w, r.y + r.h, kBlack, 1);
    // Only the backdrop is translucent; the edge line and the texts are drawn opaque.
    SetBlendMode(BLEND_NONE, 255);
    DrawRectangle(r.x, r.y, r.x + r.w, r.y + 1, kGuideYellow, 1);
    const char* title = _(kPausedTitle);
    DrawTextWithFont(r.x + 8, r.y + 4, title, kGuideYellow, battle.art.buttonFont);
    DrawTextWithFont(kPauseTextX, r.y + 5, _("置く・強化・回収・敵の指定ができます"), kWhite,
                     battle.art.commandFont);
    DrawTextWithFont(kPauseTextX, r.y + 20, PauseHint().c_str(), kHintColour, battle.art.commandFont);
}

// Whatever result is not kBattleLost gets the one-line win text.
void DrawGuideResult(Battle& battle, int result) {
    if (result == kBattleLost) {
        DrawLossReport(battle);
        return;
    }
    const std::string line = BuildWinLine(battle.record, battle.sim);
    const ScreenRect& box = kWinLineBox;
    DrawBox(box, kWhite);
    const int width = TextWidthWithFont(line.c_str(), TextColumns(line.c_str()), battle.art.commandFont);
    // Centres the line in the box: a 200-pixel text in the 330-pixel box starts 65 pixels in.
    DrawTextWithFont(box.x + (box.w - width) / 2, box.y + 6, line.c_str(), kWhite, battle.art.commandFont);
}
