#include "shell/Screenshot.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/PathText.h"
#include "platform/Platform.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "core/GamePaths.h"
#include "core/OverlayText.h"
#include "core/Translate.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNoteFrames = 120;  // about two seconds at 60 frames a second
constexpr int kFadeFrames = 40;   // the last of them fade out
constexpr int kMostCopies = 100;  // names tried within one second

const char* noteText = nullptr;
std::string notePlace;  // the file written, or the folder that failed
int noteFramesLeft = 0;
FontHandle noteFont;
// F12 again before the next frame is shown would only save the same picture
// once more: a burst of presses within one frame (presses queued while the
// game was busy, a macro's) takes one shot.
long long shotAtFrame = -1;

constexpr int kNoteLeft = 16, kNoteRight = kScreenWidth - 16;

// `place` as much of it as fits `width` pixels in `font`: its end, where
// the file's own name is, after "..." when its start is cut.
std::string FittedPlace(const std::string& place, int width, int font) {
    auto fits = [&](const std::string& text) {
        return TextWidthWithFont(text.c_str(), TextColumns(text.c_str()), font) <= width;
    };
    if (fits(place)) return place;
    for (size_t cut = 1; cut < place.size(); ++cut) {
        // Cut only before the first byte of a UTF-8 character.
        if ((static_cast<unsigned char>(place[cut]) & 0xC0) == 0x80) continue;
        const std::string shown = "..." + place.substr(cut);
        if (fits(shown)) return shown;
    }
    return "";
}

// Over each shown frame, until the note has faded: what happened, and
// below it where.
void DrawNote() {
    if (noteFont == -1) {
        noteFont = CreateSmallFont();
        notePlace = FittedPlace(notePlace, kNoteRight - kNoteLeft, noteFont);
    }
    const int opacity = noteFramesLeft >= kFadeFrames ? 255 : 255 * noteFramesLeft / kFadeFrames;
    const int line = QueryFontSize(noteFont) + 4;
    int width = TextWidthWithFont(noteText, TextColumns(noteText), noteFont);
    if (!notePlace.empty())
        width = std::max(width, TextWidthWithFont(notePlace.c_str(), TextColumns(notePlace.c_str()),
                                                  noteFont));
    const int lines = notePlace.empty() ? 1 : 2;
    SetBlendMode(BLEND_ALPHA, opacity);
    DrawRectangle(8, 8, 8 + width + 16, 8 + lines * line + 8, kBlack, 1);
    DrawTextWithFont(kNoteLeft, 14, noteText, kWhite, noteFont);
    if (!notePlace.empty()) DrawTextWithFont(kNoteLeft, 14 + line, notePlace.c_str(), kWhite, noteFont);
    SetBlendMode(BLEND_NONE, 255);
    if (--noteFramesLeft <= 0) {
        SetPresentHook(nullptr);
        noteFont = FontHandle();
    }
}

void ShowNote(const char* text, const std::string& place) {
    noteText = text;
    notePlace = place;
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

void TakeScreenshot() {
    if (FramesShown() == shotAtFrame) return;
    shotAtFrame = FramesShown();
    std::string place;
    const bool saved = Save(place);
    ShowNote(_(saved ? kShotSaved : kShotFailed), place);
}
