#include "shell/Screenshot.h"

#include <cstdio>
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
int noteFramesLeft = 0;
FontHandle noteFont;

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
    for (int copy = 0; copy < kMostCopies; ++copy) {
        const int result = SaveShownFrame(Utf8OfPath(folder / ScreenshotName(now, copy)).c_str());
        if (result != 1) return result == 0;
    }
    return false;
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

void TakeScreenshot() { ShowNote(_(Save() ? kShotSaved : kShotFailed)); }
