/*
 * Shows the settings over the current screen and applies clicks to the platform, the player's
 * volumes and the Guide. Draw does more than paint: each button's Update reports its click there,
 * so the change is made while the frame is drawn. Step reads the keys and the pad, and ends the
 * overlay once closing_ is set. The pad has no button handling of its own: it puts the pointer on
 * a button's middle and clicks, and the click then comes through the same Update calls. The chosen
 * language is only stored, in two variables that outlive the overlay, for LanguageChosenInGame to
 * hand out later.
 */
#include "shell/SettingsOverlay.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/KeyNames.h"
#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Shortcuts.h"
#include "core/Guide.h"
#include "core/Language.h"
#include "core/OverlayText.h"
#include "core/Translate.h"
#include "shell/Overlay.h"
#include "shell/PadFocus.h"
#include "shell/ShortcutLines.h"

namespace {

constexpr int kLeft = 110, kTop = 70, kRight = 530, kBottom = 460;
constexpr int kLabelX = kLeft + 24, kControlX = kLeft + 180;
// The last row, kLanguageRow, stands at 126 + 5 * 44 = 346 and ends at 372, above the bottom
// buttons at 460 - 62 = 398. One more row would run into them.
constexpr int kRowY = kTop + 56, kRowStep = 44;  // row i at kRowY + i * kRowStep
constexpr int kButtonHeight = 26;
constexpr int kVolumeStep = 10;
// With three factors the scale row has four places 58 apart from x 290, and the filling button
// ends at 464 + 52 = 516, inside the panel's right edge at 530. A fourth factor would push it out.
constexpr int kMostScales = 3;  // the whole factors that fit the row beside filling
// Rows: music, sound, the Guide, and where the window can be sized (not on
// the page, whose bar chooses the language), fullscreen, window scale,
// language.
enum Row { kMusicRow, kSoundRow, kGuideRow, kFullscreenRow, kScaleRow, kLanguageRow };

// The language chosen here for the next start, if one was.
bool languageChosen = false;
// Means nothing until languageChosen is true, so read it through NextLanguage.
Language nextLanguage = Language::Japanese;

int RowY(int row) { return kRowY + row * kRowStep; }


}  // namespace

namespace settings_buttons {
// A VolumeRow is used as a row number here, so kMusic and kSound must keep the values of kMusicRow
// and kSoundRow.
ScreenRect VolumeDown(VolumeRow row) { return {kControlX, RowY(row), 36, kButtonHeight}; }
ScreenRect VolumeUp(VolumeRow row) { return {kControlX + 110, RowY(row), 36, kButtonHeight}; }
ScreenRect GuideOnButton() { return {kControlX, RowY(kGuideRow), 70, kButtonHeight}; }
ScreenRect GuideOffButton() { return {kControlX + 80, RowY(kGuideRow), 70, kButtonHeight}; }
ScreenRect FullscreenOn() { return {kControlX, RowY(kFullscreenRow), 70, kButtonHeight}; }
ScreenRect FullscreenOff() { return {kControlX + 80, RowY(kFullscreenRow), 70, kButtonHeight}; }
// Factors count from 1: factor 1 stands at kControlX, factor 3 at kControlX + 116.
ScreenRect Scale(int scale) { return {kControlX + 58 * (scale - 1), RowY(kScaleRow), 52, kButtonHeight}; }
// Keeps the fourth place even when fewer factors fit, which leaves a gap before it.
ScreenRect Fill() { return Scale(kMostScales + 1); }
ScreenRect LanguageChoice(Language language) {
    return {kControlX + (language == Language::English ? 80 : 0), RowY(kLanguageRow), 70, kButtonHeight};
}
ScreenRect Close() { return {(kLeft + kRight) / 2 - 50, kBottom - 62, 100, kButtonHeight}; }
ScreenRect Controls() { return {kRight - 24 - 110, kBottom - 62, 110, kButtonHeight}; }
// May share Close's place because Draw updates the buttons of one page only.
ScreenRect Back() { return Close(); }
}  // namespace settings_buttons

namespace {

class SettingsOverlay : public Overlay {
public:
    SettingsOverlay()
        : titleFont_(CreateButtonFont()),
          font_(CreateTextFont()),
          windowRows_(LargestWindowScale() > 0) {
        using namespace settings_buttons;
        for (VolumeRow row : {kMusic, kSound}) {
            down_[row] = Button(VolumeDown(row), _(kSettingsDown));
            up_[row] = Button(VolumeUp(row), _(kSettingsUp));
        }
        guideOn_ = Button(GuideOnButton(), _(kSettingsOn));
        guideOff_ = Button(GuideOffButton(), _(kSettingsOff));
        on_ = Button(FullscreenOn(), _(kSettingsOn));
        off_ = Button(FullscreenOff(), _(kSettingsOff));
        // Each language by its own name, readable whatever the language in use.
        japanese_ = Button(LanguageChoice(Language::Japanese), "日本語");
        english_ = Button(LanguageChoice(Language::English), "English");
        // A largest scale of 5 gives three buttons; 0 gives none, and the window rows are then not
        // drawn at all.
        const int scales = std::min(LargestWindowScale(), kMostScales);
        for (int s = 1; s <= scales; ++s) {
            char label[32];
            // The format is a translated text and must take exactly one int; a label longer than
            // 31 bytes is cut.
            std::snprintf(label, sizeof label, _(kSettingsScaleFormat), s);
            scale_.push_back(Button(Scale(s), label));
        }
        fill_ = Button(Fill(), _(kSettingsFill));
        close_ = Button(Close(), _(kSettingsClose));
        controls_ = Button(Controls(), _(kSettingsControls));
        back_ = Button(Back(), _(kSettingsBack));
    }

    void Draw() override {
        DrawOverlayPanel(kLeft, kTop, kRight, kBottom);
        // Returning here keeps the hidden settings buttons from being updated, so they cannot take
        // a click meant for the controls page.
        if (controlsPage_) {
            DrawControlsPage();
            return;
        }
        DrawTextWithFont(kLabelX, kTop + 16, _(kSettingsTitle), kWhite, titleFont_);
        // Indexed by row number, which works only because music and sound are rows 0 and 1. The
        // volumes are read afresh each frame, so no copy here can go stale.
        int volumes[2];
        ReadPlayerVolumes(&volumes[kMusicRow], &volumes[kSoundRow]);
        for (int row : {kMusicRow, kSoundRow}) {
            DrawLabel(row, _(row == kMusicRow ? kSettingsMusic : kSettingsSound));
            const std::string value = std::to_string(volumes[row]);
            const int width = TextWidthWithFont(value.c_str(), TextColumns(value.c_str()), font_);
            // The gap runs from x 326 to 400, so the number is centred on 290 + 36 + 37 = 363.
            const int middle = kControlX + 36 + (110 - 36) / 2;  // between the two buttons
            DrawTextWithFont(middle - width / 2, RowY(row) + 6, value.c_str(), kWhite, font_);
            // The number is already drawn, so a click shows in the next frame. The limits matter
            // for volumes off the step: 5 goes down to 0 and 95 goes up to 100.
            if (down_[row].Update(font_) == kButtonClicked)
                volumes[row] = std::max(0, volumes[row] - kVolumeStep);
            if (up_[row].Update(font_) == kButtonClicked)
                volumes[row] = std::min(100, volumes[row] + kVolumeStep);
        }
        SetPlayerVolumes(volumes[kMusicRow], volumes[kSoundRow]);
        // Read once for both buttons, so that one is lit and the other can be clicked throughout
        // the frame, even when the first click changes the Guide.
        const bool guide = GuideOn();
        DrawLabel(kGuideRow, _(kSettingsGuide));
        if (Choice(guideOn_, guide, font_)) SetGuideOn(true);
        if (Choice(guideOff_, !guide, font_)) SetGuideOn(false);
        if (windowRows_) DrawWindowRows();
        // Choosing the language in use again brings the closing hint back, since nothing will then
        // change at the next start.
        const bool switching = windowRows_ && NextLanguage() != LanguageInUse();
        DrawTextWithFont(kLabelX, kBottom - 28, _(switching ? kSettingsLanguageHint : kSettingsCloseHint),
                         kOverlayHintColour, font_);
        // Only marks the overlay for closing; Step reports it to the loop.
        if (close_.Update(font_) == kButtonClicked) closing_ = true;
        if (controls_.Update(font_) == kButtonClicked) TurnPage(true);
    }

    bool Step() override {
        // Reads until no key press is left, so several presses in one step are all seen.
        for (int key = ReadKeyPress(); key != KEY_NONE; key = ReadKeyPress()) {
            const Shortcut* shortcut = ShortcutForKey(key, false);
            if (shortcut != nullptr && shortcut->action == ShortcutAction::Settings) closing_ = true;
        }
        for (PadEvent pad; ReadPadEvent(&pad);) {
            if (pad.kind != PadEvent::ButtonDown) continue;
            const Shortcut* shortcut = ShortcutForPadButton(pad.code, false);
            const bool settings = shortcut != nullptr && shortcut->action == ShortcutAction::Settings;
            // B steps back from the controls page and closes only from the first one. This test
            // comes first, so it holds even when B is also bound to the settings action.
            if (pad.code == PAD_B && controlsPage_) TurnPage(false);
            else if (settings || pad.code == PAD_B) closing_ = true;
            const ScreenPoint direction = PadButtonDirection(pad.code);
            // Before a direction has set the focus, A does nothing, as no button has been picked
            // yet.
            if (direction.x != 0 || direction.y != 0) MovePadFocus(direction);
            else if (pad.code == PAD_A && padFocus_ >= 0) ClickPadPointer(MOUSE_LEFT);
        }
        return !closing_;
    }

private:
    // The buttons the pad's focus moves between, by their middles.
    std::vector<ScreenPoint> PadPlaces() const {
        using namespace settings_buttons;
        // padFocus_ is an index into this list, so its order and length must not change while a
        // page is open. They depend on windowRows_ and scale_, both fixed after construction, and
        // on the page.
        std::vector<ScreenPoint> places;
        if (controlsPage_) return {Middle(Back())};
        for (VolumeRow row : {kMusic, kSound}) {
            places.push_back(Middle(VolumeDown(row)));
            places.push_back(Middle(VolumeUp(row)));
        }
        if (windowRows_) {
            places.push_back(Middle(FullscreenOn()));
            places.push_back(Middle(FullscreenOff()));
            for (size_t s = 1; s <= scale_.size(); ++s) places.push_back(Middle(Scale(static_cast<int>(s))));
            places.push_back(Middle(Fill()));
            places.push_back(Middle(LanguageChoice(Language::Japanese)));
            places.push_back(Middle(LanguageChoice(Language::English)));
        }
        places.push_back(Middle(Close()));
        places.push_back(Middle(Controls()));
        return places;
    }

    // To the page of controls or back; the pad's focus starts again.
    void TurnPage(bool controls) {
        controlsPage_ = controls;
        // An index from the other page could lie past the end of this one's list: the controls
        // page has a single place, so only index 0 is valid there.
        padFocus_ = -1;
    }

    // The keys' bindings and the pad's, each under its heading.
    void DrawControlsPage() {
        DrawTextWithFont(kLabelX, kTop + 16, _(kSettingsControls), kWhite, titleFont_);
        const int lh = QueryFontSize(smallFont_) + 3;
        int y = kTop + 44;
        for (bool pad : {false, true}) {
            DrawTextWithFont(kLabelX, y, _(pad ? kSettingsPadHeading : kSettingsKeysHeading),
                             kOverlayHeadingColour, smallFont_);
            y += lh;
            // The lines and the pad's labels are fetched every frame, so the page follows a change
            // of labels while it is open.
            for (const ShortcutLine& line : ShortcutLines(pad, static_cast<PadLabels>(ReadPadLabels()))) {
                DrawTextWithFont(settings_buttons::kControlKeysX, y, line.keys.c_str(), kWhite, smallFont_);
                // Not "this help": the help is another overlay.
                const char* does = line.action == ShortcutAction::Help ? _(kHelpTitle) : line.does;
                DrawTextWithFont(settings_buttons::kControlDoesX, y, does, kWhite, smallFont_);
                y += lh;
            }
            y += 6;
        }
        DrawTextWithFont(kLabelX, kBottom - 28, _(kSettingsPadHint), kOverlayHintColour, font_);
        if (back_.Update(font_) == kButtonClicked) TurnPage(false);
    }

    // The focus from the first button, or on in the direction; the pad
    // points the pointer at it.
    void MovePadFocus(ScreenPoint direction) {
        const std::vector<ScreenPoint> places = PadPlaces();
        // The first press picks the first place whichever direction it was; later ones move from
        // there.
        if (padFocus_ < 0) {
            padFocus_ = 0;
        } else {
            const int next = NearestInDirection(places, places[static_cast<size_t>(padFocus_)],
                                                direction.x, direction.y);
            // A negative result means there is no place that way, and the focus stays where it is.
            if (next >= 0) padFocus_ = next;
        }
        const ScreenPoint at = places[static_cast<size_t>(padFocus_)];
        // The pointer has to move with the focus, since A clicks at the pointer and not at
        // padFocus_.
        PointPadAt(at.x, at.y);
    }

    void DrawLabel(int row, const char* label) {
        DrawTextWithFont(kLabelX, RowY(row) + 6, label, kWhite, font_);
    }

    // The button of the setting in force is lit; a click on another one
    // changes it.
    static bool Choice(Button& button, bool current, int font) {
        // The lit button is not updated, so clicking the setting already in force reports nothing
        // and does not set it again.
        if (current) {
            button.DrawHighlighted(font);
            return false;
        }
        return button.Update(font) == kButtonClicked;
    }

    void DrawWindowRows() {
        const bool fullscreen = IsFullscreen() != 0;
        DrawLabel(kFullscreenRow, _(kSettingsFullscreen));
        if (Choice(on_, fullscreen, font_)) SetFullscreen(1);
        if (Choice(off_, !fullscreen, font_)) SetFullscreen(0);
        DrawLabel(kScaleRow, _(kSettingsScale));
        const bool fills = WindowFills() != 0;
        // 0 matches no button, as factors count from 1, so no whole factor is lit in fullscreen or
        // while the window fills.
        const int current = fullscreen || fills ? 0 : WindowScale();
        for (size_t i = 0; i < scale_.size(); ++i) {
            const int scale = static_cast<int>(i) + 1;
            if (Choice(scale_[i], scale == current, font_)) SetWindowScale(scale);
        }
        if (Choice(fill_, fills, font_)) SetWindowFill();
        // The texts already on screen keep the language they were made in,
        // so a new language takes over at the next start.
        DrawLabel(kLanguageRow, _(kSettingsLanguage));
        // Taken before either button is handled, so both compare with the same language and a
        // click lights up in the next frame.
        const Language next = NextLanguage();
        if (Choice(japanese_, next == Language::Japanese, font_)) ChooseLanguage(Language::Japanese);
        if (Choice(english_, next == Language::English, font_)) ChooseLanguage(Language::English);
    }

    static Language NextLanguage() { return languageChosen ? nextLanguage : LanguageInUse(); }
    static void ChooseLanguage(Language language) {
        languageChosen = true;
        nextLanguage = language;
    }

    FontHandle titleFont_;
    FontHandle font_;
    FontHandle smallFont_ = CreateSmallFont();
    bool windowRows_;  // the player can size the window
    Button down_[2], up_[2];
    Button guideOn_, guideOff_;
    Button on_, off_;
    Button japanese_, english_;
    // Factor s is at index s - 1.
    std::vector<Button> scale_;
    Button fill_;
    Button close_;
    Button controls_, back_;
    bool controlsPage_ = false;
    bool closing_ = false;
    int padFocus_ = -1;  // in PadPlaces, -1 before the pad moved it
};

}  // namespace

// Leaves `language` untouched when nothing was chosen. It also returns true when the player picked
// the language already in use.
bool LanguageChosenInGame(Language& language) {
    if (!languageChosen) return false;
    language = nextLanguage;
    return true;
}

// Each opening builds a new overlay, so it starts on the first page without a pad focus, while a
// language chosen earlier is still lit.
bool ShowSettings() {
    SettingsOverlay settings;
    return RunOverlay(settings);
}
