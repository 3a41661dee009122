// Folder and file names, city and rank names, the currency sign and the title
// shared by every part of the game. Strings are UTF-8.
#pragma once

#include <string>

#include "core/GamePaths.h"
#include "core/TextMark.h"

inline constexpr char kPathSeparator = '/';

inline constexpr const char* kDataFolder = "data";
inline constexpr const char* kImageFolder = "data/bmp";
inline constexpr const char* kMusicFolder = "data/mid";
inline constexpr const char* kSoundFolder = "data/wav";
inline constexpr const char* kSaveFolder = "sav";
inline constexpr const char* kMissionsFolder = "missions";  // beside the save folder

// Music.
inline constexpr const char* kTitleMusic = "title.mid";
inline constexpr const char* kFieldMusic = "field.mid";
inline constexpr const char* kTownMusic[6] = {"town1.mid", "town2.mid", "town3.mid",
                                              "town4.mid", "town5.mid", "town6.mid"};
inline constexpr const char* kStoreMusic = "store1.mid";
inline constexpr const char* kOfficeMusic = "office1.mid";
inline constexpr const char* kGuildMusic = "guild1.mid";
inline constexpr const char* kCustomsMusic = "customs1.mid";
inline constexpr const char* kWinMusic = "win.mid";
inline constexpr const char* kLoseMusic = "lose.mid";
inline constexpr const char* kBattleMusic[3] = {"battle1.ogg", "battle2.ogg", "battle3.ogg"};
inline constexpr const char* kEndingMusic = "ending.ogg";

// Sound effects.
inline constexpr const char* kCoinSound = "coin.wav";
inline constexpr const char* kUpSound = "up.wav";
inline constexpr const char* kCollectSound = "collect.wav";

// Images.
inline constexpr const char* kTitleImage = "title.bmp";
inline constexpr const char* kWorldMapImage = "WorldMap.bmp";
inline constexpr const char* kTileSheetImage = "map.bmp";
inline constexpr const char* kUnitSheetImages[4] = {"mapmeka1.bmp", "mapmeka2.bmp",
                                                    "mapmeka3.bmp", "mapmeka4.bmp"};
// The enemies' livery, the same cells as the unit sheets; a data folder
// without them draws the enemies from the unit sheets.
inline constexpr const char* kEnemySheetImages[4] = {"mapenemy1.bmp", "mapenemy2.bmp",
                                                     "mapenemy3.bmp", "mapenemy4.bmp"};
inline constexpr const char* kFacilitySheetImage = "town.bmp";
inline constexpr const char* kPortraitSheetImage = "meka1.bmp";
inline constexpr const char* kTownBackImage = "townBack.bmp";
inline constexpr const char* kRequestOfficeImage = "requestOffice.bmp";
inline constexpr const char* kStoreImage = "store.bmp";
inline constexpr const char* kCustomsImage = "customs.bmp";
inline constexpr const char* kGuildImage = "guild.bmp";

inline constexpr const char* kCurrencySign = "G";
inline constexpr const char* kSaveExtension = "sav";
inline constexpr const char* kNoDataMessage = N_("データがありません");
inline constexpr const char* kGameTitle = "Karsolde";
// The game's version mark, 1.02: the first double of every save file and of
// its GameState record, and the number in the window caption and --version.
// It belongs to the save format, so a release never changes it; the
// package's own version is in VERSION.
inline constexpr double kVersionMark = 1.02;

inline constexpr const char* kCityNames[11] = {
    N_("ウラル"), N_("マーレー"), N_("パラナ"), N_("アンガラ"), N_("ザンベジ"), N_("ボルガ"),
    N_("アムール"), N_("ブラマプトラ"), N_("ジューバ"), N_("リオグランデ"), N_("ユーコン"),
};

inline constexpr const char* kRankNames[11] = {
    N_("未登録者"),     N_("見習い防衛者"),   N_("初級防衛者"), N_("半人前防衛者"),
    N_("中級防衛者"),   N_("一人前防衛者"),   N_("上級防衛者"), N_("ベテラン防衛者"),
    N_("防衛の達人"),   N_("防衛者の英雄"),   N_("マスターディフェンサー"),
};

// folder + separator + file, e.g. DataPath(kImageFolder, kTitleImage), in the
// data folder chosen at start-up ("data" unless the game was started elsewhere).
inline std::string DataPath(const char* folder, const std::string& file) {
    return InDataFolder(folder) + kPathSeparator + file;
}
