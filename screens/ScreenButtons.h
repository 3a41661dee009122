// Where the screens' buttons and lists stand, by name. The screens build
// their buttons and place their lists from these; the autoplayer and the
// tests press them by the same names, so moving a button is one change here.
#pragma once

#include "content/CityTable.h"
#include "ui/ListBox.h"
#include "ui/ScreenRect.h"

// The title's main menu.
namespace title_buttons {
constexpr ScreenRect kNewGame{250, 370, 140, 30};  // はじめから
constexpr ScreenRect kContinue{250, 400, 140, 30};  // つづきから
// With the Guide, on the desktop: ends the game as closing the window does.
constexpr ScreenRect kQuit{250, 430, 140, 30};  // 終了
}  // namespace title_buttons

// The world map: a city's marker.
namespace map_buttons {
constexpr ScreenRect CityMarker(const City& city) {
    return {city.mapX, city.mapY, kCityMarkerSize, kCityMarkerSize};
}
}  // namespace map_buttons

// The town: the menu column (its buttons' tops come from TownMenuEntries),
// the file screen's tabs and the status screen (five rows a page).
namespace town_buttons {
constexpr ScreenRect MenuButton(int top) { return {5, top, 140, 30}; }
constexpr ScreenRect kSaveTab{220, 300, 100, 20};
constexpr ScreenRect kLoadTab{320, 300, 100, 20};
constexpr ScreenRect kStatusBack{500, 440, 100, 20};
constexpr ListPlace kStatusList{45, 160, 150, 25};
constexpr int kStatusRows = 5;
constexpr ScreenRect kStatusPrevPage = PageButton(45, 140, 20);
constexpr ScreenRect kStatusNextPage = PageButton(175, 140, 20);
}  // namespace town_buttons

// The save/load file screen of the title and the town: slots 0..7, in two
// columns of four, and back.
namespace file_buttons {
constexpr ScreenRect Slot(int i) { return {220 + 100 * (i / 4), 360 + 24 * (i % 4), 100, 24}; }
constexpr ScreenRect kBack{520, 440, 100, 24};
// With the Guide, in load mode: the autosave, above the slots.
constexpr ScreenRect kAutoSave{220, 332, 200, 24};
}  // namespace file_buttons

// The Guide's yes/no question (screens/ConfirmBox.h): the box in the middle of
// the screen, its text from the top, the answers along its foot.
namespace confirm_buttons {
constexpr ScreenRect kBox{120, 130, 400, 150};
constexpr ScreenRect kYes{190, 240, 110, 26};  // はい
constexpr ScreenRect kNo{340, 240, 110, 26};   // いいえ
}  // namespace confirm_buttons

// The facilities: the store, the request office and the guild share the
// place of their back button. The store's and the office's lists show five
// rows a page; the guild's one row per exam offered.
namespace facility_buttons {
constexpr ScreenRect kBack{500, 450, 140, 30};  // 戻る

constexpr ScreenRect kBuyTab{520, 100, 100, 20};
constexpr ScreenRect kSellTab{520, 120, 100, 20};
constexpr ListPlace kStoreList{10, 30, 200, 25};
constexpr int kStoreRows = 5;
constexpr ScreenRect kStorePrevPage = PageButton(10, 10, 20);
constexpr ScreenRect kStoreNextPage = PageButton(190, 10, 20);

constexpr ListPlace kMissionList{30, 30, 260, 25};
constexpr int kMissionRows = 5;
constexpr ScreenRect kMissionPrevPage = PageButton(30, 10, 20);
constexpr ScreenRect kMissionNextPage = PageButton(270, 10, 20);

constexpr ListPlace kExamList{100, 100, 220, 25};
}  // namespace facility_buttons

// The sortie selection before a mission or an exam: the owned units (left,
// five rows a page; the office's page buttons are wider than the guild's),
// the chosen ones (right, a row for each of the eight), start and back.
namespace sortie_buttons {
constexpr ListPlace kOwnedList{80, 90, 160, 20};
constexpr int kOwnedRows = 5;
constexpr ListPlace kChosenList{450, 90, 160, 20};
constexpr ScreenRect kOfficePrevPage = PageButton(80, 70, 24);
constexpr ScreenRect kOfficeNextPage = PageButton(216, 70, 24);
constexpr ScreenRect kGuildPrevPage = PageButton(80, 70, 20);
constexpr ScreenRect kGuildNextPage = PageButton(220, 70, 20);
constexpr ScreenRect kStart{500, 400, 140, 30};  // 開始
constexpr ScreenRect kBack{500, 440, 140, 30};   // 戻る
}  // namespace sortie_buttons
