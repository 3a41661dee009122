// Every translated text fits where it is drawn. The table below names the
// places of the game's texts: which text (its msgid, as in po/karsolde.pot)
// is drawn where, in what box and font. Each place is laid out in English
// with the widest values it shows and fails on any overflow: a button label
// wider than its button, a list row than its row, a line than the room to
// its right, a wrapped text needing more lines than its box holds. Table
// texts (unit, mission, city and rank names, descriptions) are measured in
// the places that show them. A text of the catalogue with no place listed
// fails too, so a new text comes with its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleReport.h"
#include "battle/GuideView.h"
#include "battle/PanelLayout.h"
#include "content/MissionTable.h"
#include "content/UnitTable.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/Translate.h"
#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessStart.h"
#include "shell/SettingsOverlay.h"
#include "shell/ShortcutLines.h"
#include "shell/StartupMessages.h"
#include "tests/support/Files.h"
#include "tools/editor/EditorLayout.h"
#include "screens/NewcomerTips.h"
#include "screens/ResultMessage.h"
#include "screens/ScreenButtons.h"
#include "screens/SortieSelection.h"
#include "screens/UnitPanel.h"
#include "ui/DialogueBox.h"
#include "ui/Fonts.h"
#include "ui/Shortcuts.h"
#include "ui/WrappedText.h"

namespace {

// The fonts the screens draw with.
enum FontId { Button14, Text13, Small12, Plain14, Desc12, Label10, Credit16, Big20, kFontCount };

struct Box {
    enum Kind { Button, Row, Line, Wrapped } kind;
    int width;     // Button, Row: the outer width; Line: the room from the text's x;
                   // Wrapped: the width given to DrawWrappedText
    int height;    // Button, Row: the outer height; Wrapped: the lines it holds
    FontId font;
};

Box ButtonBox(const ScreenRect& r, FontId font) { return {Box::Button, r.w, r.h, font}; }
Box RowBox(const ListPlace& p, FontId font) { return {Box::Row, p.rowWidth, p.rowHeight, font}; }
Box LineBox(int x, int right, FontId font) { return {Box::Line, right - x, 0, font}; }
// DrawTextPanel(x, y, w, h): wrapped in w - 10 from y + 5, inside the frame.
Box PanelBox(int w, int h, FontId font, int fontSize) {
    return {Box::Wrapped, w - 10, (h - 6) / fontSize, font};
}
const Box kDialogue = {Box::Wrapped, kDialogueBoxRect.w - 20, (kDialogueBoxRect.h - 20) / 14, Button14};
// The battle panel's info box (480, 200)-(640, 360): a unit's description
// starts below seven 13-pixel lines, an enemy's below five.
const Box kPlayerTextInBattle = {Box::Wrapped, 160, (360 - (220 + 7 * 13)) / 12, Desc12};
const Box kEnemyText = {Box::Wrapped, 160, (360 - (220 + 5 * 13)) / 12, Desc12};
// The title's note of a language that could not be used, one line of each
// language in a box centred across the screen, 8 pixels of room each side.
const Box kFallbackNoteLine = {Box::Line, 640 - 16, 0, Small12};
// The town's unit panel: the description from 185 pixels down.
const Box kPlayerTextInTown = {Box::Wrapped, kUnitPanelWidth, (kUnitPanelHeight - 185) / 12, Small12};
// A paragraph of the Guide's yes/no question: two lines at most, so three
// of them stay above its answers.
const Box kQuestion = {Box::Wrapped, confirm_buttons::kBox.w - 20, 2, Button14};
static_assert(confirm_buttons::kBox.y + 12 + 3 * (2 * 14 + 4) <= confirm_buttons::kYes.y,
              "three paragraphs of two lines fit above the answers");
// The Guide's page of the help: each tip in up to three lines.
const Box kGuideTip = {Box::Wrapped, 536, 3, Small12};

// A warning of a stage being made: two lines of a 300-pixel column.
const Box kStageWarning = {Box::Wrapped, 300, 2, Small12};

// A place: a text (a msgid, or "" for a table text drawn as it is) with the
// values each of its printf directives takes, in order; a %s directive
// takes every text of its table in turn (those texts are then placed too).
struct Place {
    const char* msgid;
    Box box;
    std::vector<std::vector<std::string>> values;  // one list per directive
};

std::vector<std::string> Texts(const char* const* table, int count, int first = 0) {
    return std::vector<std::string>(table + first, table + count);
}

const std::vector<std::string> kCities = Texts(kCityNames, kCityCount);
const std::vector<std::string> kRanks = Texts(kRankNames, 11);
const std::vector<std::string> kExamRanks = Texts(kRankNames, 11, 1);

// The `count` longest of `texts` (in the language in use) joined by the
// list's separator, "and more" after them when the list goes on.
std::string LongestList(std::vector<std::string> texts, size_t count, bool more) {
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string list;
    for (size_t i = 0; i < count && i < texts.size(); ++i) list += (i > 0 ? Translate("、") : "") + texts[i];
    return more ? list + Translate(" ほか") : list;
}

// The places of the game's texts.
std::vector<Place> Places(const std::vector<UnitType>& units,
                          const std::vector<std::string>& missions) {
    std::vector<std::string> models, grades, playerTexts, enemyTexts, fullNames;
    for (const UnitType& unit : units) {
        if (GradeOf(unit.typeIndex) == 0) models.push_back(unit.name);
        playerTexts.push_back(unit.playerText);
        enemyTexts.push_back(unit.enemyText);
        fullNames.push_back(UnitName(unit));
    }
    // The Guide's places: the nine parts of the field, and the widest lists
    // of them and of enemy names its lines show.
    const std::vector<std::string> areas(AreaNames().begin(), AreaNames().end());
    std::vector<std::string> englishAreas, entryCounts;
    for (const std::string& area : areas) {
        englishAreas.push_back(Translate(area));
        entryCounts.push_back(FormatText(Translate("%s %d体"), Translate(area.c_str()), 999));
    }
    const std::vector<std::string> entryList = {LongestList(englishAreas, 3, false)};
    const std::vector<std::string> countList = {LongestList(entryCounts, 3, false)};
    const std::vector<std::string> enemyList = {LongestList(fullNames, 3, true)};
    const Box fact = {Box::Wrapped, kReportTextWidth, kReportFactLines, Small12};
    const Box hint = {Box::Wrapped, kReportTextWidth, kReportHintLines, Small12};
    const Box enemies = LineBox(kSortieEnemiesBox.x + 6, kSortieEnemiesBox.x + kSortieEnemiesBox.w - 2, Small12);
    const bool english = LanguageInUse() == Language::English;
    for (int g = 1; g < kGradeCount; ++g) grades.push_back(GradeSuffix(g));
    const std::vector<std::string> big = {"99999"}, money = {"9999999"}, slot = {"8"};
    // Every pad button by the labels of either kind of pad.
    std::vector<std::string> padLabels;
    for (int button = PAD_NONE + 1; button < PAD_BUTTON_END; ++button) {
        for (PadLabels labels : {PAD_LABELS_XBOX, PAD_LABELS_PLAYSTATION})
            padLabels.push_back(PadButtonLabel(button, labels));
    }
    const Box panel13 = LineBox(525, 640, Text13);  // the battle's figures
    const Box command = LineBox(490, 640, Small12);
    const Box figure = LineBox(140, kUnitPanelWidth, Small12);  // the town's unit panel
    // The mission editor's places (tools/editor/EditorLayout.h), with a file
    // name of 24 characters in its messages.
    namespace L = editor_layout;
    const Box editorStep = LineBox(16, L::StepMinus(0).x, Small12);
    const Box editorFieldName = LineBox(L::kPanelX + 4, L::kPanelX + 120, Small12);
    const Box editorWaveLine =
        LineBox(L::kPanelX + L::kWaveTextX, L::kPanelX + L::WaveRow(0).w - L::kWaveEntriesW, Small12);
    const Box editorMessage = {Box::Wrapped, L::kPanelW, 2, Small12};
    const std::vector<std::string> editorFile = {"missions/night-watch.txt"};
    const Box result = LineBox(181, 389, Plain14);
    // The town's result boxes keep the English text off their frame.
    const Box townResult = english ? LineBox(181 + kResultMargin, 389 - kResultMargin, Plain14) : result;
    // The file screen's info panel: the English text 4 pixels inside.
    const Box info = english ? LineBox(56, 205, Text13) : LineBox(52, 209, Text13);
    const Box storePanel = PanelBox(240, 40, Small12, 12);
    const std::vector<std::string> fileTitles = {"自動セーブ", english ? "File 08" : "ファイル08"};
    // The first newcomer tip's units: the widest pair of names.
    const std::vector<std::string> startingUnits = {english ? "Dortmund III+ and Dortmund III+"
                                                            : "ドルトムントⅢ-改とドルトムントⅢ-改"};
    const Box rankBox = LineBox(5, 139, Small12);  // the rank and money box
    const Box help = PanelBox(260, 50, Small12, 12);
    // The status list's rows start with the type's number, "60." at most:
    // three half-width characters of the 13-pixel font.
    const Box helpLine = LineBox(190, 616, Small12);
    const Box tip = {Box::Wrapped, 536, 2, Small12};
    const Box settingLabel = LineBox(134, 286, Text13);
    const Box controlLine = LineBox(settings_buttons::kControlDoesX, 524, Small12);
    Box statusRow = RowBox(town_buttons::kStatusList, Text13);
    statusRow.width -= 3 * 7;
    return {
        // The battle.
        {"次ウェーブへ", ButtonBox(kNextWaveButton, Plain14), {}},
        {"%d倍速", ButtonBox(SpeedButton(0), Plain14), {{"8"}}},
        {"回収", ButtonBox(kRecallButton, Plain14), {}},
        {"強化", ButtonBox(kUpgradeButton, Plain14), {}},
        {"生産ユニット", LineBox(485, 640, Text13), {}},
        {"所持資源 %d", LineBox(485, 640, Text13), {big}},
        {"%s%s", LineBox(490, 640, Text13), {models, grades}},
        {"", LineBox(490, 640, Text13), {models}},
        {"攻撃力 %d", panel13, {big}},
        {"攻撃射程 %d", panel13, {big}},
        {"攻撃速度 %3.1f", panel13, {{"99.9"}}},
        {"連携力 %d", panel13, {big}},
        // Deploy costs are two digits in the unit table.
        {"製造コスト %d", panel13, {{"999"}}},
        {"設置数 %d / %d", panel13, {{"99"}, {"99"}}},
        {"守備力 %d", panel13, {big}},
        {"移動 %d", panel13, {big}},
        {"", kPlayerTextInBattle, {playerTexts}},
        {"", kEnemyText, {enemyTexts}},
        {"ユニットを回収します", command, {}},
        {"ユニットを強化します", command, {}},
        {"資源 +%d", command, {big}},
        {"資源 -%d", command, {big}},
        {"攻撃%s→%s", command, {{"999"}, {"999"}}},
        {"連携%s→%s", command, {{"999"}, {"999"}}},
        {"攻撃射程%s→%s", command, {{"999"}, {"999"}}},
        {"回避", LineBox(0, 32, Label10), {}},
        {"あなたの勝ちです", result, {}},
        {"あなたの負けです", result, {}},
        // The Guide in a battle: the wave count and the time to the next
        // wave on one line, the hovered wave over the information area, the
        // pause banner, the report under the result box.
        {"ウェーブ%d/%d", LineBox(kWaveCountLeft, kWaveTimeLeft - 2, Small12), {{"15"}, {"15"}}},
        {"開始待ち", LineBox(kWaveTimeLeft, kWaveCountRight, Small12), {}},
        {"次まで%d秒", LineBox(kWaveTimeLeft, kWaveCountRight, Small12), {{"30"}}},
        {"ウェーブ %d%s", LineBox(kWaveInfoX, 640, Text13), {{"15"}, {"（出撃済）"}}},
        {"%d体", LineBox(kWaveInfoTextX, 640, Text13), {{"999"}}},
        {"飛行: 道を通らない", LineBox(kWaveInfoX, 640, Text13), {}},
        {"地上: 道を進む", LineBox(kWaveInfoX, 640, Text13), {}},
        {"入口: %s", {Box::Wrapped, 640 - kWaveInfoX, kWaveInfoEntryLines, Text13}, {areas}},
        {"入口: %s", {Box::Wrapped, 640 - kWaveInfoX, kWaveInfoEntryLines, Text13}, {entryList}},
        {"一時停止中", LineBox(kPauseBanner.x + 8, kPauseTextX - 4, Plain14), {}},
        {"置く・強化・回収・敵の指定ができます", LineBox(kPauseTextX, kPauseBanner.w, Small12), {}},
        {"Space か P で再開します", LineBox(kPauseTextX, kPauseBanner.w, Small12), {}},
        {"%s で再開します", LineBox(kPauseTextX, kPauseBanner.w, Small12), {padLabels}},
        {"施設 %d/%d を守り、敵を%d体倒しました",
         LineBox(kWinLineBox.x + 2, kWinLineBox.x + kWinLineBox.w - 2, Small12), {{"4"}, {"4"}, {"9999"}}},
        {"敗因", LineBox(kReportTextX + 5, kLossReportBox.x + kLossReportBox.w, Plain14), {}},
        {"%sの施設を壊した敵: %s", fact, {areas, enemyList}},
        {"%sの施設%d棟を壊した敵: %s", fact, {areas, {"4"}, enemyList}},
        {"、", fact, {}},
        {" ほか", fact, {}},
        {"施設にたどり着いた敵 %d体（うち飛行 %d体）", fact, {big, big}},
        {"%s %d体", fact, {areas, {"999"}}},
        {"入口別: %s", fact, {countList}},
        {"ユニットを置かずに戦いました。道のそばの地面にユニットを置いてから、次のウェーブを呼びましょう。", hint, {}},
        {"飛行する敵は道を通らず、施設へまっすぐ飛んできます。施設のまわりにもユニットを置きましょう。", hint, {}},
        {"%sの入口から来る道にユニットが届いていませんでした。どの道にもユニットを置きましょう。", hint, {areas}},
        {"資源が%d残っていました。ユニットを置くか強化して、資源は使い切りましょう。", hint, {big}},
        {"ユニットを一度も強化しませんでした。強化は新しく置くより安く済み、よく効きます。", hint, {}},
        {"敵の数に押し切られました。店で強いユニットをそろえるか、ランクを上げてから挑みましょう。", hint, {}},
        // The results of missions and exams.
        {"依頼金%dGを得ました", townResult, {money}},
        {"依頼金 %d G を得ました", townResult, {money}},
        {"依頼金は得られません", townResult, {}},
        {"合格しました", townResult, {}},
        {"不合格です。", townResult, {}},
        // The title, and with the Guide its quit button and the banner of
        // its file screen.
        {"はじめから", ButtonBox(title_buttons::kNewGame, Button14), {}},
        {"つづきから", ButtonBox(title_buttons::kContinue, Button14), {}},
        {kFallbackNote, kFallbackNoteLine, {}},
        {"終了", ButtonBox(title_buttons::kQuit, Button14), {}},
        {"データを読み込むファイルを選択してください。", LineBox(150, 490, Button14), {}},
        // The town: its menu, the welcome and the city's name.
        {"店へ行く", ButtonBox(town_buttons::MenuButton(5), Button14), {}},
        {"依頼紹介所へ行く", ButtonBox(town_buttons::MenuButton(5), Button14), {}},
        {"ギルドへ行く", ButtonBox(town_buttons::MenuButton(5), Button14), {}},
        {"通行管理所へ行く", ButtonBox(town_buttons::MenuButton(5), Button14), {}},
        {"ゲームデータ", ButtonBox(town_buttons::MenuButton(5), Button14), {}},
        {"ステータス", ButtonBox(town_buttons::MenuButton(5), Button14), {}},
        {"町を出る", ButtonBox(town_buttons::MenuButton(5), Button14), {}},
        {"戦闘に使用するユニットを購入できます。", help, {}},
        {"依頼を受けることができます。", help, {}},
        {"昇級試験を受けることができます。", help, {}},
        {"別の都市への移動許可を申請できます。", help, {}},
        {"データのセーブとロードができます。", help, {}},
        {"現在のステータスを確認できます。", help, {}},
        {"別の都市へ移動ができます。", help, {}},
        {"%sへようこそ", kDialogue, {kCities}},
        {"", LineBox(500, 640, Button14), {kCities}},
        {"自動セーブできませんでした。メニューの「ゲームデータ」でセーブしてください。", help, {}},
        // The file screens.
        {"セーブ", ButtonBox(town_buttons::kSaveTab, Button14), {}},
        {"ロード", ButtonBox(town_buttons::kLoadTab, Button14), {}},
        {"データを保存するファイルを選択してください。", help, {}},
        {"データを読み込むファイルを選択してください。", help, {}},
        {"ファイル%02d", ButtonBox(file_buttons::Slot(0), Button14), {{"08"}}},
        {"戻る", ButtonBox(town_buttons::kStatusBack, Text13), {}},
        {"戻る", ButtonBox(file_buttons::kBack, Button14), {}},
        {"ランク:", info, {}},
        {"都市:", info, {}},
        {"", info, {kRanks}},
        {"データがありません", info, {}},
        // With the Guide: the autosave, a damaged file and the questions.
        {"自動セーブ", ButtonBox(file_buttons::kAutoSave, Button14), {}},
        {"壊れたファイルです", info, {}},
        {"（読み込めません）", info, {}},
        {"%sには「%s・%s」のデータがあります。", kQuestion, {fileTitles, kRanks, kCities}},
        {"%sは壊れていて読み込めないファイルです。", kQuestion, {fileTitles}},
        {"上書きしてセーブしますか？", kQuestion, {}},
        {"今のゲームはどのファイルにもセーブされていません。", kQuestion, {}},
        {"%sを読み込むと、今のゲームは失われます。", kQuestion, {fileTitles}},
        {"読み込みますか？", kQuestion, {}},
        {"はい", ButtonBox(confirm_buttons::kYes, Button14), {}},
        {"いいえ", ButtonBox(confirm_buttons::kNo, Button14), {}},
        {"ファイル%02dに書き込めませんでした。", LineBox(200, 449, Text13), {{"08"}}},
        {"データはセーブされていません。", LineBox(200, 449, Text13), {}},
        // The status screen.
        {"所持金： %d G", LineBox(50, 255, Text13), {money}},
        {"ランク: %s", LineBox(260, 450, Text13), {kRanks}},
        {"初期資源： %d", LineBox(260, 450, Text13), {big}},
        {"所持するユニット", LineBox(50, 450, Text13), {}},
        {"移動可能な都市", LineBox(460, 599, Text13), {}},
        {"", LineBox(453, 569, Text13), {kCities}},
        {"%s%s", statusRow, {models, grades}},
        // The unit panel of the status screen, the store and the sortie.
        {"攻撃力 %d", figure, {big}},
        {"攻撃射程 %d", figure, {big}},
        {"攻撃速度 %3.1f", figure, {{"99.9"}}},
        {"連携力 %d", figure, {big}},
        {"製造コスト %d", figure, {{"999"}}},
        {"%d 機所持", figure, {big}},
        {"", kPlayerTextInTown, {playerTexts}},
        // The rank and money box of the facilities.
        {"ランク:", rankBox, {}},
        {"", rankBox, {kRanks}},
        {"所持金:%d G", rankBox, {money}},
        // The store.
        {"ユニット購入", ButtonBox(facility_buttons::kBuyTab, Small12), {}},
        {"ユニット売却", ButtonBox(facility_buttons::kSellTab, Small12), {}},
        {"%s %dG", RowBox(facility_buttons::kStoreList, Button14), {fullNames, {"400"}}},
        {"クリックしたユニットを購入します。", storePanel, {}},
        {"クリックしたユニットを売却します。", storePanel, {}},
        // With the Guide, the note after a click.
        {"%sを購入（-%d G）。%d 機所持", storePanel, {fullNames, {"400"}, {"99"}}},
        {"%sを売却（+%d G）。残り %d 機", storePanel, {fullNames, {"200"}, {"99"}}},
        {"1種類 %d 機までしか持てません", storePanel, {{"99"}}},
        {"所持金が足りません（%d G）", storePanel, {{"400"}}},
        {"値段:%d G", LineBox(495, 640, Small12), {big}},
        {"戻る", ButtonBox(facility_buttons::kBack, Button14), {}},
        // The request office.
        {"%s ： %dG", RowBox(facility_buttons::kMissionList, Button14), {missions, {"2000"}}},
        {"%s ： %d G", RowBox(facility_buttons::kMissionList, Button14), {missions, {"2000"}}},
        // A player's mission: its title is cut to the row (CustomListText);
        // the mark fits after a title of a few characters.
        {"%s ： 自作", RowBox(facility_buttons::kMissionList, Button14), {{english ? "Night Watch on the Pass" : "峠の見張りと夜の砦"}}},
        {"自作の依頼を達成しました", townResult, {}},
        // The warnings of a stage being made (content/StageFile), each in
        // two lines of a 300-pixel column at most.
        {"敵の出現地点がありません", kStageWarning, {}},
        {"守る施設がありません", kStageWarning, {}},
        {"敵の部隊がありません", kStageWarning, {}},
        {"出現地点 %d,%d から施設への道がありません", kStageWarning, {{"14"}, {"14"}}},
        {"施設 %d,%d が道の上にありません", kStageWarning, {{"14"}, {"14"}}},
        {"第%d部隊は数が0になります", kStageWarning, {{"40"}}},
        // The mission editor (tools/editor): its bar, tools and steppers,
        // the stage's fields, the wave list and its commands, the test
        // play's sortie, the messages (two lines at the panel's foot) and
        // the caption.
        {"新規", ButtonBox(editor_layout::BarButton(0), Small12), {}},
        {"開き直す", ButtonBox(editor_layout::BarButton(1), Small12), {}},
        {"保存", ButtonBox(editor_layout::BarButton(2), Small12), {}},
        {"元に戻す", ButtonBox(editor_layout::BarButton(3), Small12), {}},
        {"やり直す", ButtonBox(editor_layout::BarButton(4), Small12), {}},
        {"試し遊び", ButtonBox(editor_layout::BarButton(5), Small12), {}},
        {"自動テスト", ButtonBox(editor_layout::BarButton(6), Small12), {}},
        {"道", ButtonBox(editor_layout::ToolButton(0), Small12), {}},
        {"地面", ButtonBox(editor_layout::ToolButton(1), Small12), {}},
        {"出現地点", ButtonBox(editor_layout::ToolButton(2), Small12), {}},
        {"施設", ButtonBox(editor_layout::ToolButton(3), Small12), {}},
        {"消す", ButtonBox(editor_layout::ToolButton(4), Small12), {}},
        {"部隊の出現", ButtonBox(editor_layout::ToolButton(5), Small12), {}},
        {"タイル %d", editorStep, {{"15"}}},
        {"外見 %d", editorStep, {{"5"}}},
        {"耐久 %d", editorStep, {{"9999"}}},
        {"名前", editorFieldName, {}},
        {"題名(日本語)", editorFieldName, {}},
        {"題名(英語)", editorFieldName, {}},
        {"報酬", editorFieldName, {}},
        {"ランク", editorFieldName, {}},
        {"曲", editorFieldName, {}},
        {"部隊 (%d)", LineBox(editor_layout::kPanelX, editor_layout::kPanelX + editor_layout::kPanelW, Text13), {{"40"}}},
        {"%2d. %s  Lv%d  %d体", editorWaveLine, {{"40"}, fullNames, {"20"}, {"100"}}},
        {"出現 %d か所", LineBox(0, editor_layout::kWaveEntriesW, Small12), {{"8"}}},
        {"追加", ButtonBox(editor_layout::WaveButton(0), Small12), {}},
        {"削除", ButtonBox(editor_layout::WaveButton(1), Small12), {}},
        {"上へ", ButtonBox(editor_layout::WaveButton(2), Small12), {}},
        {"下へ", ButtonBox(editor_layout::WaveButton(3), Small12), {}},
        {"種-", ButtonBox(editor_layout::WaveButton(4), Small12), {}},
        {"種+", ButtonBox(editor_layout::WaveButton(5), Small12), {}},
        {"数-", ButtonBox(editor_layout::WaveButton(8), Small12), {}},
        {"数+", ButtonBox(editor_layout::WaveButton(9), Small12), {}},
        {"試し遊びの出撃", LineBox(editor_layout::kPanelX, editor_layout::SortieSlot(0).x, Small12), {}},
        {"試し遊びの資源 %d", LineBox(editor_layout::kPanelX, editor_layout::ResourcesMinus().x, Small12), {{"99990"}}},
        {"試し遊びのランク %d", LineBox(editor_layout::kTestRankX, editor_layout::TestRankMinus().x, Small12), {{"10"}}},
        {"ほかに %d 件の注意があります", LineBox(editor_layout::kPanelX + 5, editor_layout::kPanelX + editor_layout::kPanelW, Small12), {{"40"}}},
        {"試し遊びをやめる (編集に戻る)", ButtonBox(editor_layout::LeaveTestPlay(), Small12), {}},
        {"%s を開きました", editorMessage, {editorFile}},
        {"%s を開けません: %s", editorMessage, {editorFile, {"line 12: waves[3].count: 100000 is more than 100"}}},
        {"%s に書き込めません", editorMessage, {editorFile}},
        {"%s に保存しました (まだ遊べません: %s)", editorMessage, {editorFile, {"entries: none (an 'entry' line is needed)"}}},
        {"%s に保存しました", editorMessage, {editorFile}},
        {"新しい任務です", editorMessage, {}},
        {"保存していない変更があります。もう一度押すと捨てます", editorMessage, {}},
        {"元に戻しました", editorMessage, {}},
        {"戻せる操作がありません", editorMessage, {}},
        {"やり直しました", editorMessage, {}},
        {"やり直せる操作がありません", editorMessage, {}},
        {"先に部隊を選んでください", editorMessage, {}},
        {"注意を直すまで試し遊びはできません", editorMessage, {}},
        {"注意を直すまで自動テストはできません", editorMessage, {}},
        {"試し遊び: 勝ちました", editorMessage, {}},
        {"試し遊び: 負けました", editorMessage, {}},
        {"試し遊び: 途中でやめました", editorMessage, {}},
        {"自動テスト中です...", editorMessage, {}},
        {"自動テスト: 部隊を置ける場所がありません", editorMessage, {}},
        {"自動テスト: %d 回のうち %d 回勝ちました (図は最良の配置)", editorMessage, {{"100"}, {"100"}}},
        {"Karsolde 任務エディタ - %s", LineBox(0, editor_layout::kWidth, Small12), {editorFile}},
        // The guild.
        {"はじめまして、ギルドへようこそ。", kDialogue, {}},
        {"おかえりなさい。ギルドへようこそ。", kDialogue, {}},
        {"所持金が手数料に足りないため、この試験は受けられません。", help, {}},
        {"「%s」の試験の手数料は %d G です。払うと所持金は %d G になります。", kQuestion,
         {kExamRanks, {"4500"}, money}},
        {"不合格でも手数料は戻りません。", kQuestion, {}},
        {"試験を受けますか？", kQuestion, {}},
        {"ここでは試験を受けて防衛者としてのランクを上げることができます。", kDialogue, {}},
        {"希望する昇級試験を選んでください。", help, {}},
        {"", RowBox(facility_buttons::kExamList, Button14), {kExamRanks}},
        {"手数料:%d G", LineBox(475, 640, Small12), {big}},
        {"最高ランクのため試験はありません。", PanelBox(220, 40, Small12, 12), {}},
        // Customs.
        {"まだ条件未達成ですね", kDialogue, {}},
        {"ランクが「%s」になったら来てください", kDialogue, {kRanks}},
        {"全てのユニットを入手したらまた来てください", kDialogue, {}},
        {"条件を達成したようですね", kDialogue, {}},
        {"%sへの地図をお受け取りください", kDialogue, {kCities}},
        {"既に通行許可は発行されています。", kDialogue, {}},
        // The sortie.
        {"出撃させるユニットを選択して開始ボタンを押してください。", help, {}},
        {"選択したユニットを出撃させます。", help, {}},
        {"選択したユニットの出撃をキャンセルします。", help, {}},
        {"開始", ButtonBox(sortie_buttons::kStart, Button14), {}},
        {"戻る", ButtonBox(sortie_buttons::kBack, Button14), {}},
        {"出撃ユニット", LineBox(471, 589, Button14), {}},
        {"%s%s", RowBox(sortie_buttons::kOwnedList, Button14), {models, grades}},
        {"この戦いの敵", LineBox(kSortieEnemiesBox.x + 6, kSortieEnemiesBox.x + kSortieEnemiesBox.w - 2, Button14), {}},
        {"全%dウェーブ 敵%d体", enemies, {{"15"}, {"999"}}},
        {"%s ×%d", enemies, {fullNames, {"999"}}},
        {"%s ×%d 飛行", enemies, {fullNames, {"999"}}},
        // The world map.
        {"移動する都市を選択してクリックしてください。", PanelBox(280, 50, Small12, 12), {}},
        // The ending: centred lines across the screen.
        {"おめでとうございます。ゲームクリアです。", LineBox(0, 640, Big20), {}},
        {"マップチップ", LineBox(0, 640, Credit16), {}},
        {"音楽", LineBox(0, 640, Credit16), {}},
        {"効果音", LineBox(0, 640, Credit16), {}},
        {"背景", LineBox(0, 640, Credit16), {}},
        {"地形　Karsolde 開発チーム", LineBox(0, 640, Credit16), {}},
        {"ユニット　Karsolde 開発チーム", LineBox(0, 640, Credit16), {}},
        {"作曲　Karsolde 開発チーム", LineBox(0, 640, Credit16), {}},
        {"演奏　TimGM6mb・FluidSynth・libvorbis", LineBox(0, 640, Credit16), {}},
        {"Karsolde 開発チーム", LineBox(0, 640, Credit16), {}},
        {"制作　Karsolde 開発チーム　（SDL2・SDL2_ttf・SDL2_mixer・IPAフォント使用）",
         LineBox(0, 640, Credit16), {}},
        // The pause box over a battle, (142, 202)-(498, 278) inside its frame.
        {"一時停止中", LineBox(142, 498, Plain14), {}},
        {"Space か P で再開します", LineBox(142, 498, Text13), {}},
        {"%s で再開します", LineBox(142, 498, Text13), {padLabels}},
        // The help: keys from x 44, what they do from 190, up to 616. Each
        // tip keeps to two lines, so the five fit above the closing hint.
        {"ヘルプ", LineBox(36, 616, Button14), {}},
        {"操作", LineBox(36, 616, Small12), {}},
        {"覚えておくと役に立つこと", LineBox(36, 616, Small12), {}},
        {"左クリック", LineBox(44, 186, Small12), {}},
        {"右クリック", LineBox(44, 186, Small12), {}},
        {"十字キー / 左スティック", LineBox(44, 186, Small12), {}},
        {"決定", helpLine, {}},
        {"戦闘中の取り消し", helpLine, {}},
        {"全画面表示の切り替え", helpLine, {}},
        {"一時停止と再開（戦闘中）", helpLine, {}},
        {"次のウェーブへ（戦闘中）", helpLine, {}},
        {"1倍速・2倍速・4倍速・8倍速（戦闘中）", helpLine, {}},
        {"配置や選択の取り消し（戦闘中）", helpLine, {}},
        {"このヘルプ", helpLine, {}},
        {"設定（Esc は戦闘の外で）", helpLine, {}},
        {"画面を画像に保存", helpLine, {}},
        {"フォーカスの移動（戦闘ではマスのカーソル）", helpLine, {}},
        {"選んだユニットの強化ボタンへ（戦闘中）", helpLine, {}},
        {"設定（戦闘の外で）", helpLine, {}},
        {"戻る・取り消し", helpLine, {}},
        {"遅く・速く（戦闘中）", helpLine, {}},
        {"前・次の出撃ユニットを選ぶ（戦闘中）", helpLine, {}},
        {"ランクはギルドの昇級試験に合格すると上がります。受けられる依頼、戦闘の初期資源、"
         "通行管理所で移動を許可される都市はランクで決まります。", tip, {}},
        {"設置したユニットの強化は、最初は製造コストの半分で済みます。新しく置くより、"
         "強化したほうが強くなることがよくあります。", tip, {}},
        {"連携力を持つユニットは、近くにいる味方ユニットの攻撃力を上げます。", tip, {}},
        {"飛行する敵は道を通らず、地面の上を越えて施設へ向かってきます。", tip, {}},
        {"お金は依頼の報酬と、店でユニットを売ること（半額）でしか増えません。"
         "戦闘中の資源はその戦闘の中だけで使われます。", tip, {}},
        {"クリックするかキーを押すと閉じます", LineBox(22, 618, Small12), {}},
        {"パッドのボタンを押すと閉じます", LineBox(22, 618, Small12), {}},
        {"クリックするかキーを押すと次のページへ", LineBox(22, 618, Small12), {}},
        // The Guide's page of the help, whose tips the guild's greeting
        // also tells (NewcomerTipsFitBothPlaces lays out the very lines).
        {"はじめての方へ（ガイド）", LineBox(36, 616, Small12), {}},
        {"最初の昇級試験は、はじめから持っている%sだけで合格できます。", kGuideTip, {startingUnits}},
        {"と", kGuideTip, {}},
        {"、", kGuideTip, {}},
        {"道が折り返す所では、2本の道にはさまれた地面に置くと、"
         "1機で両方の道の敵を撃てます。", kGuideTip, {}},
        {"敵を倒すと資源が入ります。貯めずに、早めに置いたユニットの強化に使いましょう。", kGuideTip, {}},
        {"攻撃速度は撃つ速さの目安です。大きいほど速く撃ちます（1秒の発数ではありません）。",
         kGuideTip, {}},
        {"準備ができたら「次ウェーブへ」を押すと、最初の敵が来ます。", kGuideTip, {}},
        {"ガイドは設定（F2）でオフにできます。", kGuideTip, {}},
        // The settings: labels from x 134, their controls from 290.
        {"設定", LineBox(134, 528, Button14), {}},
        {"音楽の音量", settingLabel, {}},
        {"効果音の音量", settingLabel, {}},
        {"ガイド", settingLabel, {}},
        {"全画面表示", settingLabel, {}},
        {"ウィンドウの大きさ", settingLabel, {}},
        {"言語", settingLabel, {}},
        {"－", ButtonBox(settings_buttons::VolumeDown(settings_buttons::kMusic), Text13), {}},
        {"＋", ButtonBox(settings_buttons::VolumeUp(settings_buttons::kMusic), Text13), {}},
        {"オン", ButtonBox(settings_buttons::FullscreenOn(), Text13), {}},
        {"オフ", ButtonBox(settings_buttons::FullscreenOff(), Text13), {}},
        {"%d倍", ButtonBox(settings_buttons::Scale(4), Text13), {{"4"}}},
        {"閉じる", ButtonBox(settings_buttons::Close(), Text13), {}},
        {"全面", ButtonBox(settings_buttons::Fill(), Text13), {}},
        {"操作一覧", ButtonBox(settings_buttons::Controls(), Text13), {}},
        // The settings' page of controls: its title, headings and lines.
        {"操作一覧", LineBox(134, 528, Button14), {}},
        {"キーボード", LineBox(134, 528, Small12), {}},
        {"ゲームパッド", LineBox(134, 528, Small12), {}},
        {"ヘルプ", controlLine, {}},
        {"一時停止と再開（戦闘中）", controlLine, {}},
        {"次のウェーブへ（戦闘中）", controlLine, {}},
        {"1倍速・2倍速・4倍速・8倍速（戦闘中）", controlLine, {}},
        {"配置や選択の取り消し（戦闘中）", controlLine, {}},
        {"設定（Esc は戦闘の外で）", controlLine, {}},
        {"画面を画像に保存", controlLine, {}},
        {"設定（戦闘の外で）", controlLine, {}},
        {"戻る・取り消し", controlLine, {}},
        {"遅く・速く（戦闘中）", controlLine, {}},
        {"前・次の出撃ユニットを選ぶ（戦闘中）", controlLine, {}},
        {"戻る", ButtonBox(settings_buttons::Back(), Text13), {}},
        {"パッドのボタンは設定ファイル karsolde.ini で変えられます", LineBox(134, 528, Text13), {}},
        {"変更はすぐに反映されます。Esc か F2 でも閉じます", LineBox(134, 528, Text13), {}},
        {"言語は次回の起動から切り替わります", LineBox(134, 528, Text13), {}},
        // The screenshot note, in the top left corner.
        {"画面を保存しました", LineBox(16, 624, Small12), {}},
        {"画面を保存できませんでした", LineBox(16, 624, Small12), {}},
    };
}

// The msgids of po/karsolde.pot (the header's "" left out).
std::vector<std::string> CatalogueTexts() {
    const std::string catalogue =
        testsupport::ReadFile(std::string(KARSOLDE_SOURCE_DIR) + "/po/karsolde.pot");
    std::vector<std::string> ids;
    std::string id;
    bool inId = false;
    std::istringstream lines(catalogue);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("msgid ", 0) == 0) {
            inId = true;
            id = line.substr(7, line.size() - 8);
        } else if (inId && !line.empty() && line[0] == '"') {
            id += line.substr(1, line.size() - 2);
        } else if (line.rfind("msgstr", 0) == 0) {
            if (!id.empty()) ids.push_back(id);
            inId = false;
        }
    }
    return ids;
}

// `format` with each printf directive replaced by the next value.
std::string Fill(const std::string& format, const std::vector<std::string>& values) {
    static const std::regex directive("%[-0-9.]*[dsf]");
    std::string out;
    size_t next = 0;
    auto begin = std::sregex_iterator(format.begin(), format.end(), directive);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        out += format.substr(last, it->position() - last);
        out += next < values.size() ? values[next++] : "";
        last = it->position() + it->length();
    }
    return out + format.substr(last);
}

// Every combination of the directives' values, each in English.
void Combinations(const Place& place, size_t d, std::vector<std::string>& chosen,
                  const std::function<void(const std::vector<std::string>&)>& each) {
    if (d == place.values.size()) {
        each(chosen);
        return;
    }
    for (const std::string& value : place.values[d]) {
        chosen.push_back(Translate(value));
        Combinations(place, d + 1, chosen, each);
        chosen.pop_back();
    }
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadlessPlatform();
        ASSERT_EQ(UseLanguage(Language::English), Language::English)
            << "the English catalogue is built into the build folder's locale/";
        fonts_[Button14] = CreateButtonFont();
        fonts_[Text13] = CreateTextFont();
        fonts_[Small12] = CreateSmallFont();
        fonts_[Plain14] = CreateGameFont(14, 6, FONT_PLAIN);
        fonts_[Desc12] = CreateGameFont(12, 3, FONT_PLAIN);
        fonts_[Label10] = CreateGameFont(10, 3, FONT_OUTLINED);
        fonts_[Credit16] = CreateGameFont(16, 5, FONT_PLAIN);
        fonts_[Big20] = CreateGameFont(20, 7, FONT_PLAIN);
    }
    void TearDown() override {
        for (FontHandle& font : fonts_) font = FontHandle();
        UseLanguage(Language::Japanese);
        StopHeadlessPlatform();
    }

    int Width(const std::string& text, FontId font) const {
        return TextWidthWithFont(text.c_str(), TextColumns(text.c_str()), fonts_[font]);
    }

    // Why `text` does not fit `box`, or "".
    std::string Overflow(const std::string& text, const Box& box) const {
        const int width = Width(text, box.font);
        const int size = QueryFontSize(fonts_[box.font]);
        switch (box.kind) {
            case Box::Button:
            case Box::Row:
                // Inside the 2-pixel frame with a pixel to spare on each side.
                if (width > box.width - 6) return "is " + std::to_string(width) + " px wide";
                if (size > box.height - 2) return "font taller than the box";
                return "";
            case Box::Line:
                return width > box.width ? "is " + std::to_string(width) + " px wide" : "";
            case Box::Wrapped: {
                const std::vector<std::string> lines = WrapText(box.width, fonts_[box.font], text);
                if (static_cast<int>(lines.size()) > box.height)
                    return "takes " + std::to_string(lines.size()) + " lines";
                for (const std::string& line : lines) {
                    if (Width(line, box.font) > box.width - kLatinMargin) return "a line is too wide";
                }
                return "";
            }
        }
        return "";
    }

    void ExpectEveryTextFits(const std::set<std::string>& drawnAsEver);

    FontHandle fonts_[kFontCount];
};

std::vector<std::string> MissionNames() {
    std::vector<std::string> names;
    const std::string source =
        testsupport::ReadFile(std::string(KARSOLDE_SOURCE_DIR) + "/content/MissionTable.cpp");
    static const std::regex name("\\{N_\\(\"([^\"]+)\"\\)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), name);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// Lays every place out in the language in use; `drawnAsEver` are texts the
// game has always drawn past their box in that language, and still does.
void TextFit::ExpectEveryTextFits(const std::set<std::string>& drawnAsEver) {
    const std::vector<std::string> missions = MissionNames();
    ASSERT_EQ(missions.size(), static_cast<size_t>(kMissionCount));
    for (const Place& place : Places(BuildUnitRows(), missions)) {
        if (drawnAsEver.count(place.msgid)) continue;
        const std::string format = *place.msgid ? Translate(place.msgid) : "%s";
        std::vector<std::string> chosen;
        Combinations(place, 0, chosen, [&](const std::vector<std::string>& values) {
            const std::string text = Fill(format, values);
            const std::string problem = Overflow(text, place.box);
            EXPECT_EQ(problem, "") << "\"" << text << "\" (" << place.msgid << ")";
        });
    }
}

// The note of a language that could not be used is drawn in Japanese and
// in its English built into the program, not from a catalogue: both fit.
TEST_F(TextFit, TheLanguageFallbackNoteFitsInBothLanguages) {
    for (const char* text : {kFallbackNote, kFallbackNoteInEnglish})
        EXPECT_EQ(Overflow(text, kFallbackNoteLine), "") << text;
}

TEST_F(TextFit, EveryEnglishTextFitsWhereItIsDrawn) { ExpectEveryTextFits({}); }

// The Japanese screens draw two texts a little past their box, as they
// always have: the 8x speed button's label and the status screen's line of
// the top rank. Every other text fits, the Guide's among them.
TEST_F(TextFit, EveryJapaneseTextFitsWhereItIsDrawn) {
    UseLanguage(Language::Japanese);
    ExpectEveryTextFits({"%d倍速", "ランク: %s"});
}

// The newcomer tips as the game words them, on the help's page and in the
// guild's dialogue box, in both languages.
// The settings' page of controls: every line's keys end before its text
// begins, for either pad's labels and with the pad's buttons rebound two to
// a line by the settings file.
TEST_F(TextFit, TheControlsKeysFitTheirColumn) {
    const Box keys = LineBox(settings_buttons::kControlKeysX, settings_buttons::kControlDoesX - 6, Small12);
    for (bool rebound : {false, true}) {
        ResetPadBindings();
        if (rebound) {
            BindPadButton("pad_slower", PAD_BACK);
            BindPadButton("pad_faster", PAD_START);
        }
        for (PadLabels labels : {PAD_LABELS_XBOX, PAD_LABELS_PLAYSTATION}) {
            for (bool pad : {false, true}) {
                for (const ShortcutLine& line : ShortcutLines(pad, labels))
                    EXPECT_EQ(Overflow(line.keys, keys), "") << line.keys;
            }
        }
    }
    ResetPadBindings();
}

TEST_F(TextFit, NewcomerTipsFitBothPlaces) {
    for (Language language : {Language::English, Language::Japanese}) {
        UseLanguage(language);
        for (const std::string& tip : NewcomerTips()) {
            EXPECT_EQ(Overflow(tip, kGuideTip), "") << tip;
            EXPECT_EQ(Overflow(tip, kDialogue), "") << tip;
        }
    }
}

TEST_F(TextFit, EveryCatalogueTextHasAPlace) {
    std::set<std::string> placed;
    for (const Place& place : Places(BuildUnitRows(), MissionNames())) {
        placed.insert(place.msgid);
        for (const std::vector<std::string>& values : place.values) placed.insert(values.begin(), values.end());
    }
    // A failed start's texts are shown in a message box, which sizes itself.
    for (const StartupText* text : StartupTexts()) placed.insert(text->japanese);
    const std::vector<std::string> ids = CatalogueTexts();
    ASSERT_GT(ids.size(), 100u);
    for (const std::string& id : ids) EXPECT_TRUE(placed.count(id)) << "no place for \"" << id << "\"";
}

// The English screens show no Japanese: every text is translated, and in
// ASCII (so it wraps at spaces), but for the arrow of the upgrade preview.
TEST_F(TextFit, EveryCatalogueTextIsTranslatedIntoAscii) {
    for (const std::string& id : CatalogueTexts()) {
        const std::string english = Translate(id);
        EXPECT_NE(english, id) << "untranslated: \"" << id << "\"";
        std::string rest = english;
        for (size_t at; (at = rest.find("→")) != std::string::npos;) rest.erase(at, 3);
        for (char c : rest) {
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "\"" << english << "\"";
        }
    }
}

}  // namespace
