#include "shell/Screenshot.h"

#include <ctime>
#include <system_error>

#include "platform/system/PathText.h"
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
int noteFramesLeft = 0;
FontHandle noteFont;
// F12 again before the next frame is shown would only save the same picture
// once more: a burst of presses within one frame (presses queued while the
// game was busy, a macro's) takes one shot.
long long shotAtFrame = -1;

// Over each shown frame, until the note has faded.
void DrawNote() {
    if (noteFont == -1) noteFont = CreateSmallFont();
    const int opacity = noteFramesLeft >= kFadeFrames ? 255 : 255 * noteFramesLeft / kFadeFrames;
    const int width = TextWidthWithFont(noteText, TextColumns(noteText), noteFont);
    SetBlendMode(BLEND_ALPHA, opacity);
    DrawRectangle(8, 8, 8 + width + 16, 8 + QueryFontSize(noteFont) + 12, kBlack, 1);
    DrawTextWithFont(16, 14, noteText, kWhite, noteFont);
    SetBlendMode(BLEND_NONE, 255);
    if (--noteFramesLeft <= 0) {
        SetPresentHook(nullptr);
        noteFont = FontHandle();
    }
}

void ShowNote(const char* text) {
    noteText = text;
    noteFramesLeft = kNoteFrames;
    SetPresentHook(DrawNote);
}

bool Save() {
    const fs::path folder = ScreenshotFolder();
    std::error_code error;
    if (folder.empty()) return false;
    fs::create_directories(folder, error);
    const long long now = ReadCurrentSeconds();
    auto name = [&](int copy) { return Utf8OfPath(folder / ScreenshotName(now, copy)); };
    return SaveShownFrame(name, kMostCopies) != -1;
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
    ShowNote(_(Save() ? kShotSaved : kShotFailed));
}
