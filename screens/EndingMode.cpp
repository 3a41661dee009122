/*
 * Plays the ending as three parts in a row, each drawing over one darkened map picture prepared at
 * the start. run owns the order: it builds the picture on BACK, starts the music, then calls the
 * parts, stopping at the first that reports a closed window. The last part fades the sound run
 * started, so the music has to be playing before it begins. Whichever way the parts end, the
 * completion count goes up and the title scene is set.
 */
#include "screens/EndingMode.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

// kCreditCount must match this list: a seventh entry would not compile, while a shorter list
// leaves null strings that ScrollCredits still visits.
const CreditEntry kCredits[kCreditCount] = {
    {N_("マップチップ"), N_("地形　Karsolde 開発チーム")},
    {N_("マップチップ"), N_("ユニット　Karsolde 開発チーム")},
    {N_("音楽"), N_("作曲　Karsolde 開発チーム")},
    {N_("音楽"), N_("演奏　TimGM6mb・FluidSynth・libvorbis")},
    {N_("効果音"), N_("Karsolde 開発チーム")},
    {N_("背景"), N_("Karsolde 開発チーム")},
};

const char* const kProductionCredit =
    N_("制作　Karsolde 開発チーム　（SDL2・SDL2_ttf・SDL2_mixer・IPAフォント使用）");

const char* const kCongratulation = N_("おめでとうございます。ゲームクリアです。");

namespace {

constexpr int kPauseMs = 3000;
constexpr int kStartVolume = 120;

int TextWidth(const char* text, int font) {
    return TextWidthWithFont(text, TextColumns(text), font, 0);
}

}  // namespace

EndingMode::EndingMode(GameState state) : state_(state) {}

GameState EndingMode::run() {
    bigFont_ = CreateGameFont(20, 7, FONT_PLAIN);
    smallFont_ = CreateGameFont(16, 5, FONT_PLAIN);
    background_ = ImageHandle(MakeOffscreenImage(kScreenWidth, kScreenHeight));

    // The world map, darkened, is the picture behind everything.
    SetDrawTarget(BACK);
    {
        const ImageHandle map(LoadImageFile(DataPath(kImageFolder, kWorldMapImage).c_str()));
        SetBlendMode(BLEND_NONE, 0);
        DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, map, 0);
        SetBlendMode(BLEND_ADD, 200);
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0x888888, 1);
        SetBlendMode(BLEND_MULTIPLY, 200);
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0x444444, 1);
        // Captured once, so that a frame draws one finished picture instead of loading and
        // blending the map again.
        CaptureDrawTarget(0, 0, kScreenWidth, kScreenHeight, background_);
        ClearDrawTarget();
    }
    SetDrawTarget(FRONT);
    SetBlendMode(BLEND_NONE, 0);

    sound_ = SoundHandle(LoadSoundFile(DataPath(kMusicFolder, kEndingMusic).c_str()));
    PlaySoundHandle(sound_, PLAY_LOOP, 1);
    SetSoundVolume(kStartVolume, sound_);

    SetDrawTarget(BACK);
    bool open = PumpMessages() != -1 && Congratulate();
    // A closed window skips whatever follows. Congratulate does not poll after its pause, so the
    // check here catches a close made during it.
    open = open && PumpMessages() != -1 && ScrollCredits();
    open = open && PumpMessages() != -1 && ProductionCreditAndFade();
    SetDrawTarget(FRONT);
    SetBlendMode(BLEND_NONE, 0);

    state_.clearCount = SaturatingAdd(state_.clearCount, 1);
    state_.sceneId = SCENE_TITLE;
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
    StopSoundHandle(sound_);
    return state_;
}

void EndingMode::DrawBackground() {
    DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, background_, 0);
}

bool EndingMode::ShowFrame() {
    PresentFrame();
    return PumpMessages() != -1;
}

bool EndingMode::Congratulate() {
    DrawBackground();
    const char* congratulation = _(kCongratulation);
    const int width = TextWidth(congratulation, bigFont_);
    DrawTextWithFont((kScreenWidth - width) / 2, 221, congratulation, kWhite, bigFont_);
    PresentFrame();
    WaitMilliseconds(kPauseMs);
    return true;
}

bool EndingMode::ScrollCredits() {
    const int s = QueryFontSize(smallFont_);
    for (const CreditEntry& entry : kCredits) {
        // Both lines start at the x that centres the longer one.
        const char* category = _(entry.category);
        const char* name = _(entry.name);
        // Compared in columns, not pixels; on a tie the name line is measured.
        const char* longer = TextColumns(category) > TextColumns(name) ? category : name;
        const int x = (kScreenWidth - TextWidth(longer, smallFont_)) / 2;
        auto frame = [&](int i) {
            DrawBackground();
            DrawTextWithFont(x, kScreenHeight - i, category, kWhite, smallFont_);
            DrawTextWithFont(x, kScreenHeight - i + s, name, kWhite, smallFont_);
            return ShowFrame();
        };
        // In until the name line stands at y 240, a pause, then out at the top.
        int i = 0;
        // With a font size of 16, i runs to 256, which puts the category at 480 - 256 = 224 and
        // the name at 240.
        for (; i <= s + 240; ++i) {
            if (!frame(i)) return false;
        }
        WaitMilliseconds(kPauseMs);
        // i carries on from 257, so the text does not jump. At 2 * 16 + 480 = 512 the category is
        // at -32 and the name at -16, just off the top.
        for (; i <= 2 * s + kScreenHeight; ++i) {
            if (!frame(i)) return false;
        }
    }
    return true;
}

bool EndingMode::ProductionCreditAndFade() {
    const int s = QueryFontSize(smallFont_);
    const char* credit = _(kProductionCredit);
    const int x = (kScreenWidth - TextWidth(credit, smallFont_)) / 2;
    auto drawLine = [&](int y) {
        DrawBackground();
        DrawTextWithFont(x, y, credit, kWhite, smallFont_);
    };
    const int finalY = kScreenHeight - (s + 240);
    for (int i = 0; i <= s + 240; ++i) {
        drawLine(kScreenHeight - i);
        if (!ShowFrame()) return false;
    }
    WaitMilliseconds(kPauseMs);

    // Picture to black in 255 frames, music to silence a quarter step a frame.
    int j = 0;
    double v = 0.0;
    while (true) {
        // The frame before left alpha blending on for the black cover; the picture and the credit
        // have to be drawn opaque under it.
        SetBlendMode(BLEND_NONE, 0);
        drawLine(finalY);
        SetBlendMode(BLEND_ALPHA, j);
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBlack, 1);
        const int volume = kStartVolume - static_cast<int>(v);
        SetSoundVolume(volume < 0 ? 0 : volume, sound_);
        PresentFrame();
        if (PumpMessages() == -1) {
            SetBlendMode(BLEND_NONE, 0);
            return false;
        }
        // The picture is black after 255 frames, but a volume of 120 falling a quarter a frame
        // needs 480; at frame 255 it is still 120 - 63 = 57. The loop ends only when both are
        // done.
        if (j < 255) {
            ++j;
        } else if (volume <= 0) {
            break;
        }
        if (volume > 0) v += 0.25;
    }
    SetBlendMode(BLEND_NONE, 0);
    WaitMilliseconds(kPauseMs);
    return true;
}
