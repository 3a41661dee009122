#include "shell/Screenshot.h"

#include <algorithm>
#include <cstdio>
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
std::string noteFolder;  // with the Guide: where the picture went; "" for none
bool noteAtFoot = false;  // with the Guide
int noteFramesLeft = 0;
FontHandle noteFont;
// F12 again before the next frame is shown would only save the same picture
// once more: a burst of presses within one frame (presses queued while the
// game was busy, a macro's) takes one shot.
long long shotAtFrame = -1;

// The folder as a line of the note: its end, where the name is, when the
// whole does not fit.
std::string FolderLine(const std::string& folder, int font) {
    auto width = [font](const std::string& text) {
        return TextWidthWithFont(text.c_str(), TextColumns(text.c_str()), font);
    };
    if (width(folder) <= kNoteRoom) return folder;
    for (size_t cut = 1; cut < folder.size(); ++cut) {
        if ((static_cast<unsigned char>(folder[cut]) & 0xC0) == 0x80) continue;  // inside a character
        const std::string shorter = "..." + folder.substr(cut);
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

// Over each shown frame, until the note has faded. Without the Guide it
// stands in the top left corner; with it, in the bottom left one, clear of
// the town's menu and the facilities' lists, and names the folder.
void DrawNote() {
    if (noteFont == -1) noteFont = CreateSmallFont();
    const int opacity = noteFramesLeft >= kFadeFrames ? 255 : 255 * noteFramesLeft / kFadeFrames;
    const int size = QueryFontSize(noteFont);
    const std::string folder = FolderLine(noteFolder, noteFont);
    const int width = std::max(TextWidthWithFont(noteText, TextColumns(noteText), noteFont),
                               TextWidthWithFont(folder.c_str(), TextColumns(folder.c_str()), noteFont));
    const int height = folder.empty() ? size + 12 : 2 * size + 16;
    const int top = noteAtFoot ? kScreenHeight - 8 - height : 8;
    SetBlendMode(BLEND_ALPHA, opacity);
    DrawRectangle(8, top, 8 + width + 16, top + height, kBlack, 1);
    DrawTextWithFont(16, top + 6, noteText, kWhite, noteFont);
    if (!folder.empty()) DrawTextWithFont(16, top + 10 + size, folder.c_str(), kWhite, noteFont);
    SetBlendMode(BLEND_NONE, 255);
    if (--noteFramesLeft <= 0) EndNote();
}

void ShowNote(const char* text, const std::string& folder, bool atFoot) {
    noteText = text;
    noteFolder = folder;
    noteAtFoot = atFoot;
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

void EndScreenshotNote() {
    if (noteFramesLeft > 0) EndNote();
}

void TakeScreenshot() {
    if (FramesShown() == shotAtFrame) return;
    shotAtFrame = FramesShown();
    const bool saved = Save();
    const bool guide = GuideOn();
    const std::string folder = guide && saved ? Utf8OfPath(ScreenshotFolder()) : "";
    ShowNote(_(saved ? kShotSaved : kShotFailed), folder, guide);
}
