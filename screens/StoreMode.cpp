/*
 * Runs the store as a small state machine over a private copy of the game state, which goes back
 * to the caller when the scene ends. The outer loop picks a screen by storeStep, and one shared
 * screen routine serves both buying and selling, differing in its list of types and its prices. A
 * click on a row goes through the buy or sell function, which alone change money and stock, and
 * the list and the Guide's note are then built from the changed state. Tabs and the back button
 * only set storeStep; the screen notices the change and returns to the outer loop.
 */
#include "screens/StoreMode.h"

#include <algorithm>

#include "content/CityTable.h"
#include "content/UnitTable.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/SaveFile.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "screens/FacilityBackground.h"
#include "screens/RankMoneyBox.h"
#include "screens/ScreenButtons.h"
#include "screens/UnitPanel.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/ListBox.h"
#include "ui/TextPanel.h"

namespace {


void PlayCoin() { PlaySoundFileOnce(DataPath(kSoundFolder, kCoinSound).c_str(), PLAY_BACKGROUND); }

// The tab of the running screen is disabled with white text; the other one
// reacts to the mouse and is greyed.
// With the Guide the other tab keeps white text, as every button that can be
// clicked has, and the running one is drawn lit (as the file screen's tabs).
void SetTabLook(Button& tab, bool running) {
    // The running tab is disabled, so only the other one can be used to switch screens.
    tab.borderWidth = 1;
    tab.enabled = !running;
    tab.textColour = running || GuideOn() ? kWhite : kGrey;
}

}  // namespace

// Both conditions are tested before anything is written, so a refusal leaves money and stock as
// they were. Money equal to the price is enough: 100 G buys a unit for 100 G and leaves 0.
bool BuyUnit(GameState& state, const UnitType& unit) {
    const int t = unit.typeIndex;
    if (state.unitStock[t] >= kMaxUnitsOfType || state.money < unit.price) return false;
    state.money -= unit.price;
    state.unitStock[t] += 1;
    return true;
}

// The stock test comes first, so a count can't drop below zero and no money is paid for a unit
// that isn't there. The sum goes through AddMoney because that applies the upper limit; a plain
// addition would pass it.
bool SellUnit(GameState& state, const UnitType& unit) {
    const int t = unit.typeIndex;
    if (state.unitStock[t] <= 0) return false;
    state.money = AddMoney(state.money, SellingPrice(unit));
    state.unitStock[t] -= 1;
    return true;
}

// The price is a parameter, not read from the unit, because the buy list shows the full price and
// the sell list half of it.
std::string StoreItemText(const UnitType& unit, int price) {
    // With the Guide, written as money is written everywhere else ("100 G"),
    // the same in every language.
    // TRANSLATORS: a row of the store's list: the unit's name and its price.
    return FormatText(GuideOn() ? "%s %d G" : _("%s %dG"), UnitName(unit).c_str(), price);
}

// Must be called after the purchase or sale, as the count in the text is read from the state:
// selling one of three gives a note with 2 left. When selling, done is not looked at, so the
// caller has to ask only after a sale that went through.
std::string StoreNote(bool buying, bool done, const UnitType& unit, const GameState& state) {
    const std::string name = UnitName(unit);
    const int owned = state.unitStock[unit.typeIndex];
    if (!buying) {
        return FormatText(_("%sを売却（+%d G）。残り %d 機"), name.c_str(), SellingPrice(unit), owned);
    }
    if (done) return FormatText(_("%sを購入（-%d G）。%d 機所持"), name.c_str(), unit.price, owned);
    // Tested before the money, so a player who is both at the limit and short of money is told
    // about the limit.
    if (owned >= kMaxUnitsOfType) {
        return FormatText(_("1種類 %d 機までしか持てません"), kMaxUnitsOfType);
    }
    return FormatText(_("所持金が足りません（%d G）"), unit.price);
}

std::vector<int> SellableTypes(const GameState& state) {
    std::vector<int> types;
    for (int t = 0; t < kUnitTypeCount; ++t) {
        if (state.unitStock[t] != 0) types.push_back(t);
    }
    return types;
}

// Looks up the city the player is in and takes its stock, music and picture once; the city does
// not change while the store is open.
StoreMode::StoreMode(GameState initial) : state_(initial) {
    const CityTable cities = BuildCityTable();
    const City city = GetCity(cities, state_.cityIndex);
    stock = city.stock;
    music = city.storeMusic;

    background = MakeFacilityBackground(kStoreImage, city.storeRect);
}

GameState StoreMode::run() {
    PlayMusicFile(DataPath(kMusicFolder, music).c_str(), PLAY_LOOP);
    entrySceneId = state_.sceneId;
    storeStep = kStoreStart;
    // The scene ends when kStoreLeave changes sceneId, or when the window closes. In the second
    // case sceneId stays as it was, and purchases made so far are still in the returned state.
    while (PumpMessages() != -1 && state_.sceneId == entrySceneId) {
        switch (storeStep) {
            case kStoreStart: storeStep = kStoreBuy; break;
            case kStoreBuy: RunScreen(kStoreBuy); break;
            case kStoreSell: RunScreen(kStoreSell); break;
            case kStoreLeave: state_.sceneId = SCENE_TOWN; break;
            default: break;
        }
    }
    DrawRectangle(0, 0, 640, 480, kBlack, 1);
    StopMusicFile();
    return state_;
}

// Shows one of the two screens until storeStep differs from step. The tab looks, prices and list
// source are all fixed at the start by buying, so switching tabs means returning and being called
// again with the other step.
void StoreMode::RunScreen(int step) {
    screenStep = step;
    const bool buying = step == kStoreBuy;
    const UnitTable units = BuildUnitTable();
    const ImageHandle portraits = LoadPortraitSheet();
    const FontHandle listFont = CreateButtonFont();
    const FontHandle textFont = CreateSmallFont();

    Button buyTab(facility_buttons::kBuyTab, _("ユニット購入"));
    Button sellTab(facility_buttons::kSellTab, _("ユニット売却"));
    SetTabLook(buyTab, buying);
    SetTabLook(sellTab, !buying);
    Button back(facility_buttons::kBack, _("戻る"));

    auto priceOf = [&](int t) {
        const UnitType& unit = units.rows[static_cast<size_t>(t)];
        return buying ? unit.price : SellingPrice(unit);
    };
    // Position i in types belongs to row i of the list, so the two must be replaced together.
    std::vector<int> types = buying ? stock : SellableTypes(state_);
    auto itemsOf = [&](const std::vector<int>& list) {
        std::vector<std::string> items;
        for (int t : list) items.push_back(StoreItemText(units.rows[static_cast<size_t>(t)], priceOf(t)));
        return items;
    };

    ListBox list(facility_buttons::kStoreRows);
    list.SetItems(facility_buttons::kStoreRows, itemsOf(types));
    list.Place(facility_buttons::kStoreList);
    list.CreatePrevPageButton(facility_buttons::kStorePrevPage);
    list.CreateNextPageButton(facility_buttons::kStoreNextPage);

    const char* help =
        buying ? _("クリックしたユニットを購入します。") : _("クリックしたユニットを売却します。");
    // With the Guide, the panel tells what the last click bought or sold, or
    // why it did not.
    const bool guide = GuideOn();
    // Local to this call, so switching tabs clears the note and the help text shows again.
    std::string note;

    SetDrawTarget(BACK);
    while (PumpMessages() != -1) {
        DrawImage(0, 0, background, 0);
        DrawTextPanel(220, 10, 240, 40, note.empty() ? help : note, textFont);
        DrawRankMoneyBox(state_, textFont, 490);

        // With the Guide the running tab is only drawn, never polled; the other tab is polled
        // either way.
        if (guide && buying) buyTab.DrawHighlighted(textFont);
        else if (buyTab.Update(textFont) == kButtonClicked) storeStep = kStoreBuy;
        if (guide && !buying) sellTab.DrawHighlighted(textFont);
        else if (sellTab.Update(textFont) == kButtonClicked) storeStep = kStoreSell;

        const int item = list.Update(listFont);
        // The list can have more rows than there are types, so the item is checked against types
        // before it is used as an index.
        if ((list.lastState == kButtonHover || list.lastState == kButtonClicked) &&
            item < static_cast<int>(types.size())) {
            // A copy of the type index, and unit refers into units, not types. Both therefore stay
            // valid when a sale replaces types below.
            const int t = types[static_cast<size_t>(item)];
            const UnitType& unit = units.rows[static_cast<size_t>(t)];
            if (list.lastState == kButtonClicked) {
                bool done = false;
                if (buying) {
                    done = BuyUnit(state_, unit);
                    if (done) PlayCoin();
                } else if (SellUnit(state_, unit)) {
                    done = true;
                    PlayCoin();
                    // Only the sale of the last unit of a type changes which rows exist; other
                    // sales leave the list alone. The panel below still shows the sold-out type
                    // for this frame, with a count of 0.
                    if (state_.unitStock[t] == 0) {
                        types = SellableTypes(state_);
                        list.SetItems(facility_buttons::kStoreRows, itemsOf(types));
                    }
                }
                if (guide && (done || buying)) note = StoreNote(buying, done, unit, state_);
            }
            DrawFormattedTextWithFont(495, 60, kWhite, textFont, _("値段:%d G"), priceOf(t));
            DrawUnitPanel(units, portraits, 220, 215, t, state_.unitStock[t], textFont);
        }

        if (back.Update(listFont) == kButtonClicked) storeStep = kStoreLeave;
        // Leaves before PresentFrame, so the frame in which the player switched or left is not
        // shown.
        if (storeStep != step) break;
        PresentFrame();
    }
    SetDrawTarget(FRONT);
}
