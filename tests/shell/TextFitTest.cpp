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

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/PanelLayout.h"
#include "content/MissionTable.h"
#include "content/UnitTable.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/Translate.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessStart.h"
#include "shell/SettingsOverlay.h"
#include "shell/StartupMessages.h"
#include "tests/support/Files.h"
#include "town/ScreenButtons.h"
#include "town/UnitPanel.h"
#include "ui/DialogueBox.h"
#include "ui/Fonts.h"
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

// The places of the game's texts.
std::vector<Place> Places(const std::vector<UnitType>& units,
                          const std::vector<std::string>& missions) {
    std::vector<std::string> models, grades, playerTexts, enemyTexts, fullNames;
    for (const UnitType& unit : units) {
        if (GradeOf(unit.typeIndex) == 0) models.push_back(unit.name);
        playerTexts.push_back(unit.playerText);
        enemyTexts.push_back(unit.enemyText);
    }
    for (int g = 1; g < kGradeCount; ++g) grades.push_back(GradeSuffix(g));
    const std::vector<std::string> big = {"99999"}, money = {"9999999"}, slot = {"8"};
    const Box panel13 = LineBox(525, 640, Text13);  // the battle's figures
    const Box command = LineBox(490, 640, Small12);
    const Box figure = LineBox(140, kUnitPanelWidth, Small12);  // the town's unit panel
    const Box result = LineBox(181, 389, Plain14);
    const Box rankBox = LineBox(5, 139, Small12);  // the rank and money box
    const Box help = PanelBox(260, 50, Small12, 12);
    // The status list's rows start with the type's number, "60." at most:
    // three half-width characters of the 13-pixel font.
    const Box helpLine = LineBox(190, 616, Small12);
    const Box tip = {Box::Wrapped, 536, 2, Small12};
    const Box settingLabel = LineBox(134, 286, Text13);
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
        {"製造コスト %d", panel13, {big}},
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
        // The results of missions and exams.
        {"依頼金%dGを得ました", result, {big}},
        {"依頼金は得られません", result, {}},
        {"合格しました", result, {}},
        {"不合格です。", result, {}},
        // The title.
        {"はじめから", ButtonBox(title_buttons::kNewGame, Button14), {}},
        {"つづきから", ButtonBox(title_buttons::kContinue, Button14), {}},
        {kFallbackNote, kFallbackNoteLine, {}},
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
        // The file screens.
        {"セーブ", ButtonBox(town_buttons::kSaveTab, Button14), {}},
        {"ロード", ButtonBox(town_buttons::kLoadTab, Button14), {}},
        {"データを保存するファイルを選択してください。", help, {}},
        {"データを読み込むファイルを選択してください。", help, {}},
        {"ファイル%02d", ButtonBox(file_buttons::Slot(0), Button14), {{"08"}}},
        {"戻る", ButtonBox(town_buttons::kStatusBack, Text13), {}},
        {"戻る", ButtonBox(file_buttons::kBack, Button14), {}},
        {"ランク:", LineBox(52, 209, Text13), {}},
        {"都市:", LineBox(52, 209, Text13), {}},
        {"", LineBox(52, 209, Text13), {kRanks}},
        {"データがありません", LineBox(52, 209, Text13), {}},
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
        {"製造コスト %d", figure, {big}},
        {"%d 機所持", figure, {big}},
        {"", kPlayerTextInTown, {playerTexts}},
        // The rank and money box of the facilities.
        {"ランク:", rankBox, {}},
        {"", rankBox, {kRanks}},
        {"所持金:%d G", rankBox, {money}},
        // The store.
        {"ユニット購入", ButtonBox(facility_buttons::kBuyTab, Small12), {}},
        {"ユニット売却", ButtonBox(facility_buttons::kSellTab, Small12), {}},
        {"%s%s", RowBox(facility_buttons::kStoreList, Button14), {models, {"III+ 400G"}}},
        {"クリックしたユニットを購入します。", PanelBox(240, 40, Small12, 12), {}},
        {"クリックしたユニットを売却します。", PanelBox(240, 40, Small12, 12), {}},
        {"値段:%d G", LineBox(495, 640, Small12), {big}},
        {"戻る", ButtonBox(facility_buttons::kBack, Button14), {}},
        // The request office.
        {"%s ： %dG", RowBox(facility_buttons::kMissionList, Button14), {missions, {"2000"}}},
        // The guild.
        {"はじめまして、ギルドへようこそ。", kDialogue, {}},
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
        // The help: keys from x 44, what they do from 190, up to 616. Each
        // tip keeps to two lines, so the five fit above the closing hint.
        {"ヘルプ", LineBox(36, 616, Button14), {}},
        {"操作", LineBox(36, 616, Small12), {}},
        {"覚えておくと役に立つこと", LineBox(36, 616, Small12), {}},
        {"左クリック", LineBox(44, 186, Small12), {}},
        {"右クリック", LineBox(44, 186, Small12), {}},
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
        {"ランクはギルドの昇級試験に合格すると上がります。受けられる依頼、戦闘の初期資源、"
         "通行管理所で移動を許可される都市はランクで決まります。", tip, {}},
        {"設置したユニットの強化は、最初は製造コストの半分で済みます。新しく置くより、"
         "強化したほうが強くなることがよくあります。", tip, {}},
        {"連携力を持つユニットは、近くにいる味方ユニットの攻撃力を上げます。", tip, {}},
        {"飛行する敵は道を通らず、地面の上を越えて施設へ向かってきます。", tip, {}},
        {"お金は依頼の報酬と、店でユニットを売ること（半額）でしか増えません。"
         "戦闘中の資源はその戦闘の中だけで使われます。", tip, {}},
        {"クリックするかキーを押すと閉じます", LineBox(22, 618, Small12), {}},
        // The settings: labels from x 134, their controls from 290.
        {"設定", LineBox(134, 528, Button14), {}},
        {"音楽の音量", settingLabel, {}},
        {"効果音の音量", settingLabel, {}},
        {"全画面表示", settingLabel, {}},
        {"ウィンドウの大きさ", settingLabel, {}},
        {"言語", settingLabel, {}},
        {"－", ButtonBox(settings_buttons::VolumeDown(settings_buttons::kMusic), Text13), {}},
        {"＋", ButtonBox(settings_buttons::VolumeUp(settings_buttons::kMusic), Text13), {}},
        {"オン", ButtonBox(settings_buttons::FullscreenOn(), Text13), {}},
        {"オフ", ButtonBox(settings_buttons::FullscreenOff(), Text13), {}},
        {"%d倍", ButtonBox(settings_buttons::Scale(4), Text13), {{"4"}}},
        {"閉じる", ButtonBox(settings_buttons::Close(), Text13), {}},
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

TEST_F(TextFit, EveryEnglishTextFitsWhereItIsDrawn) {
    const std::vector<std::string> missions = MissionNames();
    ASSERT_EQ(missions.size(), static_cast<size_t>(kMissionCount));
    for (const Place& place : Places(BuildUnitRows(), missions)) {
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
