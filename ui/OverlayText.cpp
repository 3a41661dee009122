/*
 * Holds the Japanese wording of the pause, help, settings and screenshot messages, apart from any
 * drawing. Help text comes in two parts: fixed rows for inputs outside the shortcut table, and
 * ShortcutDoes for the actions inside it. The spans view static arrays, so they stay valid for the
 * whole run.
 */
#include "ui/OverlayText.h"

const char* const kPausedTitle = "一時停止中";
const char* const kPausedHint = "Space か P で再開します";

const char* const kHelpTitle = "ヘルプ";
const char* const kHelpControlsHeading = "操作";
const char* const kHelpTipsHeading = "覚えておくと役に立つこと";
const char* const kHelpCloseHint = "クリックするかキーを押すと閉じます";

namespace {

constexpr ControlLine kFixedControls[] = {
    {"左クリック", "決定"},
    {"右クリック", "戦闘中の取り消し"},
    {"F11 / Alt+Enter", "全画面表示の切り替え"},
};

// Neighbouring literals without a comma join into one tip: eight literals make five tips here. A
// comma inside a pair would split its tip in two.
constexpr const char* kTips[] = {
    "ランクはギルドの昇級試験に合格すると上がります。受けられる依頼、戦闘の初期資源、"
    "通行管理所で移動を許可される都市はランクで決まります。",
    "設置したユニットの強化は、最初は製造コストの半分で済みます。新しく置くより、"
    "強化したほうが強くなることがよくあります。",
    "連携力を持つユニットは、近くにいる味方ユニットの攻撃力を上げます。",
    "飛行する敵は道を通らず、地面の上を越えて施設へ向かってきます。",
    "お金は依頼の報酬と、店でユニットを売ること（半額）でしか増えません。"
    "戦闘中の資源はその戦闘の中だけで使われます。",
};

}  // namespace

std::span<const ControlLine> FixedControlLines() { return kFixedControls; }

// The wording depends on the action alone, so Space and P give the same line, as do the four Speed
// keys.
const char* ShortcutDoes(ShortcutAction action) {
    switch (action) {
        case ShortcutAction::Pause: return "一時停止と再開（戦闘中）";
        case ShortcutAction::NextWave: return "次のウェーブへ（戦闘中）";
        case ShortcutAction::Speed: return "1倍速・2倍速・4倍速・8倍速（戦闘中）";
        case ShortcutAction::Cancel: return "配置や選択の取り消し（戦闘中）";
        case ShortcutAction::Help: return "このヘルプ";
        // F2 works anywhere, while Esc during a battle means Cancel instead.
        case ShortcutAction::Settings: return "設定（Esc は戦闘の外で）";
        case ShortcutAction::Screenshot: return "画面を画像に保存";
    }
    // Reached only by a value outside the enumerators; callers still get a valid pointer.
    return "";
}

std::span<const char* const> HelpTips() { return kTips; }

const char* const kSettingsTitle = "設定";
const char* const kSettingsMusic = "音楽の音量";
const char* const kSettingsSound = "効果音の音量";
const char* const kSettingsFullscreen = "全画面表示";
const char* const kSettingsScale = "ウィンドウの大きさ";
const char* const kSettingsOn = "オン";
const char* const kSettingsOff = "オフ";
const char* const kSettingsScaleFormat = "%d倍";
const char* const kSettingsCloseHint = "変更はすぐに反映されます。Esc か F2 でも閉じます";
const char* const kSettingsClose = "閉じる";
const char* const kSettingsDown = "－";
const char* const kSettingsUp = "＋";

const char* const kShotSaved = "画面を保存しました";
const char* const kShotFailed = "画面を保存できませんでした";
