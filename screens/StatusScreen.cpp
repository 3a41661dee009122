// The status screen, an operation of the town: money, rank, starting
// resources, the owned unit types with the unit panel of the one under the
// mouse, and the cities the player may travel to.
#include "screens/StatusScreen.h"

#include <string>

#include "content/UnitTable.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "screens/ScreenButtons.h"
#include "screens/TownMode.h"
#include "screens/UnitPanel.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "core/Translate.h"
#include "ui/ListBox.h"

namespace {

// The back button, drawn and polled in place. True on a new left press inside.
bool StatusBackButton(int font) {
    constexpr ScreenRect r = town_buttons::kStatusBack;
    int mx = 0, my = 0;
    ReadMousePosition(&mx, &my);
    const bool pressed = ReadLeftClick();
    const char* label = _("戻る");
    // Centres the label by splitting the leftover width in two: a 40-pixel text in an 80-pixel
    // button starts 20 pixels in.
    const int labelX = r.x + (r.w - TextWidthWithFont(label, TextColumns(label), font)) / 2;
    DrawRectangle(r.x, r.y, r.x + r.w, r.y + r.h, kWhite, 1);
    DrawRectangle(r.x + 1, r.y + 1, r.x + r.w - 1, r.y + r.h - 1, kBlack, 1);
    DrawTextWithFont(labelX, r.y + 2, label, kWhite, font);
    // The comparisons are strict and sit one pixel inside the frame, so the white border itself
    // does not react: for x 10 and width 80, mouse columns 12 to 88 count.
    if (r.x + 1 < mx && mx < r.x + r.w - 1 && r.y + 1 < my && my < r.y + r.h - 1) {
        // The blue fill covers the label drawn above, so the label has to be drawn a second time.
        DrawRectangle(r.x + 1, r.y + 1, r.x + r.w - 1, r.y + r.h - 1, kBlue, 1);
        DrawTextWithFont(labelX, r.y + 2, label, kWhite, font);
        return pressed;
    }
    return false;
}

}  // namespace

// Walks all unit types and keeps a row for the ones not owned too, so that row i always stands for
// type i. ShowStatus relies on this when it uses the list's item directly as a type index;
// skipping rows here would show the wrong unit.
std::vector<StatusRow> StatusUnitRows(const GameState& state, const std::vector<UnitType>& units) {
    std::vector<StatusRow> rows;
    for (int t = 0; t < kUnitTypeCount; ++t) {
        const bool owned = state.unitStock[t] > 0;
        const std::string name = owned ? UnitName(units[static_cast<size_t>(t)]) : "------";
        rows.push_back({std::to_string(t + 1) + "." + name, owned});
    }
    return rows;
}

// Runs its own frame loop until the back button is pressed or the window closes. It does not touch
// townStep; TownMode::run sets that back to the menu after the call.
void TownMode::ShowStatus() {
    const FontHandle textFont = CreateTextFont();
    const FontHandle panelFont = CreateSmallFont();
    const UnitTable units = BuildUnitTable();
    const ImageHandle portraits = LoadPortraitSheet();

    ListBox list(town_buttons::kStatusRows);  // one row per unit type, so an item is a type index
    for (const StatusRow& row : StatusUnitRows(state_, units.rows)) {
        list.AddItem(row.text);
        // Sets the flag of the row just added, so it must directly follow AddItem.
        list.itemEnabled.back() = row.owned;
    }
    list.Place(town_buttons::kStatusList);
    list.CreatePrevPageButton(town_buttons::kStatusPrevPage);
    list.CreateNextPageButton(town_buttons::kStatusNextPage);

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        DrawRectangle(40, 50, 600, 430, kWhite, 1);
        DrawRectangle(41, 51, 599, 429, 0x111111, 1);
        DrawFormattedTextWithFont(50, 60, kWhite, textFont, _("所持金： %d G"), state_.money);
        DrawFormattedTextWithFont(260, 60, kWhite, textFont, _("ランク: %s"),
                                  _(kRankNames[state_.rank]));
        DrawFormattedTextWithFont(260, 80, kWhite, textFont, _("初期資源： %d"),
                                  StartingResources(state_));
        DrawTextWithFont(50, 120, _("所持するユニット"), kWhite, textFont);

        const int item = list.Update(textFont);
        // The item is used as an index only in these two states, when the mouse is on a row.
        if (list.lastState == kButtonHover || list.lastState == kButtonClicked) {
            DrawUnitPanel(units, portraits, 200, 150, item, state_.unitStock[item], panelFont);
        }

        DrawTextWithFont(460, 120, _("移動可能な都市"), kWhite, textFont);
        for (int c = 0; c < kCityCount; ++c) {
            // Each box runs from y - 20 to y + 1, so neighbours overlap by a pixel and share a
            // border: city 0 spans 140 to 161 and city 1 starts at 160.
            const int y = 160 + 20 * c;
            DrawRectangle(450, y - 20, 570, y + 1, kWhite, 1);
            DrawRectangle(451, y - 19, 569, y, kBlack, 1);
            // Only a permit value of exactly 1 reveals the name; the row is kept otherwise, so
            // each city has a fixed place.
            DrawTextWithFont(453, y - 17, state_.permit[c] == 1 ? _(kCityNames[c]) : "-----",
                             kWhite, textFont);
        }

        if (StatusBackButton(textFont)) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}
