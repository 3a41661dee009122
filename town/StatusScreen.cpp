// The status screen, an operation of the town: money, rank, starting
// resources, the owned unit types with the unit panel of the one under the
// mouse, and the cities the player may travel to.
#include "town/StatusScreen.h"

#include "content/UnitTable.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "town/TownMode.h"
#include "town/UnitPanel.h"
#include "ui/ClickLatch.h"
#include "ui/ListBox.h"
#include "ui/NumberToText.h"

namespace {


// The back button, drawn and polled in place. True on a new left press inside.
bool StatusBackButton(int font) {
    int mx = 0, my = 0;
    ReadMousePosition(&mx, &my);
    // Read on each call, not just when the mouse is inside: a press that starts elsewhere uses up
    // the latch, so dragging it onto the button does not count as a click.
    const bool pressed = ReadLeftClick();
    const char* label = "戻る";
    // Centres the label on the 100-pixel button: a text 30 pixels wide starts at 500 + 70 / 2 =
    // 535.
    const int labelX = 500 + (100 - TextWidthWithFont(label, TextColumns(label), font)) / 2;
    DrawRectangle(500, 440, 600, 460, 0xFFFFFF, 1);
    DrawRectangle(501, 441, 599, 459, 0x000000, 1);
    DrawTextWithFont(labelX, 442, label, 0xFFFFFF, font);
    if (501 < mx && mx < 599 && 441 < my && my < 459) {
        DrawRectangle(501, 441, 599, 459, 0x0000FF, 1);
        DrawTextWithFont(labelX, 442, label, 0xFFFFFF, font);
        return pressed;
    }
    return false;
}

}  // namespace

// Returns a row for each type, owned or not, so that a row's position equals its type index.
// Leaving out the types without stock would make the list pick the wrong unit. The number shown is
// the index plus one.
std::vector<StatusRow> StatusUnitRows(const GameState& state, const std::vector<UnitType>& units) {
    std::vector<StatusRow> rows;
    for (int t = 0; t < kUnitTypeCount; ++t) {
        const bool owned = state.unitStock[t] > 0;
        const std::string name = owned ? units[static_cast<size_t>(t)].name : "------";
        rows.push_back({NumberToText(t + 1) + "." + name, owned});
    }
    return rows;
}

// Runs its own frame loop until the back button is pressed or PumpMessages returns -1; run() then
// puts the town step back to the menu.
void TownMode::ShowStatus() {
    const int textFont = CreateFontToHandle(kFontFace, 13, 5, FONT_PLAIN);
    const int panelFont = CreateFontToHandle(kFontFace, 12, 5, FONT_PLAIN);
    const UnitTable units = BuildUnitTable();

    ListBox list(5);  // one row per unit type, so an item is a type index
    for (const StatusRow& row : StatusUnitRows(state, units.rows)) {
        list.AddItem(row.text);
        // back() is the entry of the row just added, so this has to follow AddItem in the same
        // pass.
        list.itemEnabled.back() = row.owned;
    }
    list.rowWidth = 150;
    list.rowHeight = 25;
    list.RebuildRows();
    list.SetPosition(45, 160);
    list.RefreshLabels();
    list.CreatePrevPageButton(45, 140, 20);
    list.CreateNextPageButton(175, 140, 20);

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        DrawRectangle(40, 50, 600, 430, 0xFFFFFF, 1);
        DrawRectangle(41, 51, 599, 429, 0x111111, 1);
        DrawFormattedTextWithFont(50, 60, 0xFFFFFF, textFont, "所持金： %d G", state.money);
        DrawFormattedTextWithFont(260, 60, 0xFFFFFF, textFont, "ランク: %s",
                                  kRankNames[state.rank]);
        DrawFormattedTextWithFont(260, 80, 0xFFFFFF, textFont, "初期資源： %d",
                                  StartingResources(state));
        DrawTextWithFont(50, 120, "所持するユニット", 0xFFFFFF, textFont);

        const int item = list.Update(textFont);
        // item serves as an index into unitStock in these two states alone; on other frames its
        // value is not used and no panel is drawn.
        if (list.lastState == kButtonHover || list.lastState == kButtonClicked) {
            DrawUnitPanel(units, 200, 150, item, state.unitStock[item], panelFont);
        }

        DrawTextWithFont(460, 120, "移動可能な都市", 0xFFFFFF, textFont);
        for (int c = 0; c < kCityCount; ++c) {
            // City 0 gets y = 160 and a frame from 140 to 161, city 1 a frame from 160 to 181, so
            // neighbouring frames overlap by a pixel and share one border line.
            const int y = 160 + 20 * c;
            DrawRectangle(450, y - 20, 570, y + 1, 0xFFFFFF, 1);
            DrawRectangle(451, y - 19, 569, y, 0x000000, 1);
            DrawTextWithFont(453, y - 17, state.permit[c] == 1 ? kCityNames[c] : "-----",
                             0xFFFFFF, textFont);
        }

        if (StatusBackButton(textFont)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
    DeleteFontHandle(textFont);
    DeleteFontHandle(panelFont);
}
