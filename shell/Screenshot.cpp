#include "shell/Screenshot.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/system/PathText.h"
#include "platform/Platform.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "core/GamePaths.h"
#include "core/Guide.h"
#include "core/OverlayText.h"
#include "core/Translate.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNoteFrames = 120;  // about two seconds at 60 frames a second
constexpr int kFadeFrames = 40;   // the last of them fade out
constexpr int kMostCopies = 100;  // names tried within one second

constexpr int kNoteRoom = kScreenWidth - 32;  // the widest line, inside the box

const char* noteText = nullptr;
std::string notePlace;  // the file written, or the folder that could not take it
bool noteAtFoot = false;  // with the Guide
int noteFramesLeft = 0;
FontHandle noteFont;
// F12 again before the next frame is shown would only save the same picture
// once more: a burst of presses within one frame (presses queued while the
// game was busy, a macro's) takes one shot.
long long shotAtFrame = -1;

// A place as a line of the note: its end, where the file's name is, when
// the whole does not fit.
std::string PlaceLine(const std::string& place, int font) {
    auto width = [font](const std::string& text) {
        return TextWidthWithFont(text.c_str(), TextColumns(text.c_str()), font);
    };
    if (width(place) <= kNoteRoom) return place;
    for (size_t cut = 1; cut < place.size(); ++cut) {
        if ((static_cast<unsigned char>(place[cut]) & 0xC0) == 0x80) continue;  // inside a character
        const std::string shorter = "..." + place.substr(cut);
        if (width(shorter) <= kNoteRoom) return shorter;
    }
    return "";
}

// The note gone: nothing more is drawn over the frames, its font freed.
void EndNote() {
    noteFramesLeft = 0;
    SetPresentHook(nullptr);
    noteFont = FontHandle();
}

// Over each shown frame, until the note has faded: what happened, and below
// it where. Without the Guide it stands in the top left corner; with it, in
// the bottom left one, clear of the town's menu and the facilities' lists.
void DrawNote() {
    if (noteFont == -1) {
        noteFont = CreateSmallFont();
        notePlace = PlaceLine(notePlace, noteFont);
    }
    const int opacity = noteFramesLeft >= kFadeFrames ? 255 : 255 * noteFramesLeft / kFadeFrames;
    const int size = QueryFontSize(noteFont);
    const std::string& place = notePlace;
    const int width = std::max(TextWidthWithFont(noteText, TextColumns(noteText), noteFont),
                               TextWidthWithFont(place.c_str(), TextColumns(place.c_str()), noteFont));
    const int height = place.empty() ? size + 12 : 2 * size + 16;
    const int top = noteAtFoot ? kScreenHeight - 8 - height : 8;
    SetBlendMode(BLEND_ALPHA, opacity);
    DrawRectangle(8, top, 8 + width + 16, top + height, kBlack, 1);
    DrawTextWithFont(16, top + 6, noteText, kWhite, noteFont);
    if (!place.empty()) DrawTextWithFont(16, top + 10 + size, place.c_str(), kWhite, noteFont);
    SetBlendMode(BLEND_NONE, 255);
    if (--noteFramesLeft <= 0) EndNote();
}

void ShowNote(const char* text, const std::string& place, bool atFoot) {
    noteText = text;
    notePlace = place;
    noteAtFoot = atFoot;
    noteFramesLeft = kNoteFrames;
    noteFont = FontHandle();
    SetPresentHook(DrawNote);
}

// The shot saved: true with the file's path in `place`, or false with the
// folder it could not be saved in (empty when there is none).
bool Save(std::string& place) {
    const fs::path folder = ScreenshotFolder();
    place = folder.empty() ? "" : Utf8OfPath(folder.lexically_normal());
    std::error_code error;
    if (folder.empty()) return false;
    fs::create_directories(folder, error);
    const long long now = ReadCurrentSeconds();
    auto name = [&](int copy) { return Utf8OfPath(folder / ScreenshotName(now, copy)); };
    const int copy = SaveShownFrame(name, kMostCopies);
    if (copy == -1) return false;
    place = Utf8OfPath((folder / ScreenshotName(now, copy)).lexically_normal());
    return true;
}

}  // namespace

std::string ScreenshotName(long long seconds, int copy) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    // The game has one thread: localtime's shared result is safe here, and
    // it is the one form every system's C library has.
    const std::tm* local = std::localtime(&time);
    char name[64] = "Karsolde";
    if (local != nullptr) std::strftime(name, sizeof name, "Karsolde-%Y-%m-%d-%H%M%S", local);
    std::string file = name;
    if (copy > 0) file += "-" + std::to_string(copy);
    return file + ".png";
}

void EndScreenshotNote() {
    if (noteFramesLeft > 0) EndNote();
}

void TakeScreenshot() {
    if (FramesShown() == shotAtFrame) return;
    shotAtFrame = FramesShown();
    std::string place;
    const bool saved = Save(place);
    ShowNote(_(saved ? kShotSaved : kShotFailed), place, GuideOn());
}
