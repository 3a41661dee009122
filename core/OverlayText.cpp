/*
 * Holds the Japanese texts of the overlays and hands out its fixed tables as spans over static
 * arrays, which stay valid for the whole run. N_ leaves each literal as it is, so the functions
 * here return Japanese whatever language is in use. The pad's descriptions fall back on the
 * keyboard's, so a wording that suits both is written once.
 */
#include "core/OverlayText.h"

#include "core/TextMark.h"

// A const at namespace scope is private to its file by default; the extern declarations in the
// included header are what let other files link to these.
const char* const kPausedTitle = N_("一時停止中");
// The key names are part of the text, so it does not follow a change of the bindings by itself.
const char* const kPausedHint = N_("Space か P で再開します");
// TRANSLATORS: %s is the pad's button that goes on ("Start", "Options").
const char* const kPausedPadHint = N_("%s で再開します");

const char* const kHelpTitle = N_("ヘルプ");
const char* const kHelpControlsHeading = N_("操作");
const char* const kHelpTipsHeading = N_("覚えておくと役に立つこと");
const char* const kHelpCloseHint = N_("クリックするかキーを押すと閉じます");
const char* const kHelpPadCloseHint = N_("パッドのボタンを押すと閉じます");
const char* const kHelpNextPageHint = N_("クリックするかキーを押すと次のページへ");

namespace {

constexpr ControlLine kFixedControls[] = {
    {N_("左クリック"), N_("決定")},
    {N_("右クリック"), N_("戦闘中の取り消し")},
    {"F11 / Alt+Enter", N_("全画面表示の切り替え")},  // key names stay as they are
};

// Each row names its control once: the first covers two controls that no single button stands for,
// so it has PAD_NONE and a text, while the others give a button and leave the text empty.
constexpr PadControlLine kFixedPadControls[] = {
    {PAD_NONE, N_("十字キー / 左スティック"), N_("フォーカスの移動（戦闘ではマスのカーソル）")},
    {PAD_A, "", N_("決定")},
    {PAD_X, "", N_("選んだユニットの強化ボタンへ（戦闘中）")},
};

// Adjacent literals join into one string, so a tip split over two lines is still one text to
// translate. Only the comma ends a tip; leaving one out would merge two tips without a compile
// error.
constexpr const char* kTips[] = {
    N_("ランクはギルドの昇級試験に合格すると上がります。受けられる依頼、戦闘の初期資源、"
       "通行管理所で移動を許可される都市はランクで決まります。"),
    N_("設置したユニットの強化は、最初は製造コストの半分で済みます。新しく置くより、"
       "強化したほうが強くなることがよくあります。"),
    N_("連携力を持つユニットは、近くにいる味方ユニットの攻撃力を上げます。"),
    N_("飛行する敵は道を通らず、地面の上を越えて施設へ向かってきます。"),
    N_("お金は依頼の報酬と、店でユニットを売ること（半額）でしか増えません。"
       "戦闘中の資源はその戦闘の中だけで使われます。"),
};

}  // namespace

std::span<const ControlLine> FixedControlLines() { return kFixedControls; }

std::span<const PadControlLine> FixedPadLines() { return kFixedPadControls; }

// Settings drops the keyboard's remark about Esc, and Cancel is worded to cover going back as
// well. Any other action, Halt included, gets the answer of ShortcutDoes.
const char* PadShortcutDoes(ShortcutAction action) {
    switch (action) {
        case ShortcutAction::Settings: return N_("設定（戦闘の外で）");
        case ShortcutAction::Cancel: return N_("戻る・取り消し");
        default: return ShortcutDoes(action);
    }
}

const char* ShortcutDoes(ShortcutAction action) {
    switch (action) {
        case ShortcutAction::Pause: return N_("一時停止と再開（戦闘中）");
        case ShortcutAction::NextWave: return N_("次のウェーブへ（戦闘中）");
        case ShortcutAction::Speed: return N_("1倍速・2倍速・4倍速・8倍速（戦闘中）");
        case ShortcutAction::Cancel: return N_("配置や選択の取り消し（戦闘中）");
        case ShortcutAction::Help: return N_("このヘルプ");
        case ShortcutAction::Settings: return N_("設定（Esc は戦闘の外で）");
        case ShortcutAction::Screenshot: return N_("画面を画像に保存");
        case ShortcutAction::SpeedStep: return N_("遅く・速く（戦闘中）");
        case ShortcutAction::CycleType: return N_("前・次の出撃ユニットを選ぶ（戦闘中）");
        // Halt has no description and leaves the switch for the empty string below, so the result
        // is never null.
        case ShortcutAction::Halt: break;
    }
    return "";
}

std::span<const char* const> HelpTips() { return kTips; }

const char* const kSettingsTitle = N_("設定");
const char* const kSettingsMusic = N_("音楽の音量");
const char* const kSettingsSound = N_("効果音の音量");
const char* const kSettingsGuide = N_("ガイド");
const char* const kSettingsFullscreen = N_("全画面表示");
const char* const kSettingsScale = N_("ウィンドウの大きさ");
const char* const kSettingsOn = N_("オン");
const char* const kSettingsOff = N_("オフ");
// Takes one int, so a scale of 2 reads "2倍"; a translation has to keep the %d.
const char* const kSettingsScaleFormat = N_("%d倍");
const char* const kSettingsLanguage = N_("言語");
const char* const kSettingsLanguageHint = N_("言語は次回の起動から切り替わります");
const char* const kSettingsCloseHint = N_("変更はすぐに反映されます。Esc か F2 でも閉じます");
const char* const kSettingsClose = N_("閉じる");
const char* const kSettingsDown = N_("－");
const char* const kSettingsUp = N_("＋");
const char* const kSettingsFill = N_("全面");
const char* const kSettingsControls = N_("操作一覧");
const char* const kSettingsKeysHeading = N_("キーボード");
const char* const kSettingsPadHeading = N_("ゲームパッド");
const char* const kSettingsPadHint = N_("パッドのボタンは設定ファイル karsolde.ini で変えられます");
const char* const kSettingsBack = N_("戻る");

const char* const kShotSaved = N_("画面を保存しました");
const char* const kShotFailed = N_("画面を保存できませんでした");
