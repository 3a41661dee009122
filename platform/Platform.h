// The platform operations every screen of the game uses: window and frame,
// off-screen images, shapes, blending, fonts and text, music, sounds, mouse
// and clocks. Game code includes only this header, never SDL.
//
// Colours are 0xRRGGBB. Handles are ints; -1 means failure, and every
// operation given the handle -1 does nothing. Rectangles are given by their
// top-left and bottom-right corners with the right and bottom edge excluded.
// All text is UTF-8. Text is measured in columns, as it was when it was
// Shift-JIS: a character of one byte in CP932 fills one, of two bytes two.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr int FRONT = -4;  // the visible surface
constexpr int BACK = -2;   // the surface a frame is drawn on

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// SetBlendMode modes.
constexpr int BLEND_NONE = 0;
constexpr int BLEND_ALPHA = 1;     // param = opacity 0..255
constexpr int BLEND_ADD = 2;       // param = strength 0..255
constexpr int BLEND_MULTIPLY = 4;  // param = strength 0..255

// Play types of music and sounds.
constexpr int PLAY_NORMAL = 0;      // treated as PLAY_BACKGROUND: never blocks
constexpr int PLAY_BACKGROUND = 1;  // returns at once, plays once
constexpr int PLAY_LOOP = 3;        // returns at once, loops

// ReadMouseButtons bits.
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 4;

// Font types.
constexpr int FONT_PLAIN = 0;
constexpr int FONT_OUTLINED = 1;  // black outline around the glyphs

// --- window ---------------------------------------------------------------
int SetWindowCaption(const char* text);
// The size of the frame, BACK and FRONT: the game's 640 x 480, or another a
// tool asks for (the mission editor's larger window) after UseBackend, which
// brings it back to 640 x 480, and before InitKit. -1 once the kit is open or
// for a size outside 320 x 240 .. 1920 x 1200.
int SetFrameSize(int width, int height);
int FrameWidth();
int FrameHeight();
int InitKit();  // 0 on success, -1 on failure (no backend, or no window)
int EndKit();

// --- frame ----------------------------------------------------------------
int PumpMessages();  // 0, or -1 once the window has been closed
// Whether QuitGame can end the game here (1: a window, 0: a browser page).
int CanQuitGame();
// Ends the game as closing the window does: every PumpMessages from now on
// answers -1. Nothing where CanQuitGame is 0.
int QuitGame();
int PresentFrame();  // shows BACK; waits for the display's refresh
long long FramesShown();  // how many PresentFrame has shown in this process
int SetDrawTarget(int surface);  // FRONT, BACK or an off-screen image
int ClearDrawTarget();           // the whole draw target black
int SetClipArea(int x1, int y1, int x2, int y2);
int WaitMilliseconds(int ms);  // keeps pumping messages
// The draw target, clip area, blend setting and transparent colour onto a
// stack, and back from it: what the program draws of its own over a screen
// leaves the screen's settings as they were.
int SaveDrawSettings();
int RestoreDrawSettings();
// Called by every PumpMessages after the window's events, never from within
// itself: the program's shortcut keys and overlays. nullptr for none.
void SetPumpHook(void (*hook)());
// Called by every PresentFrame with FRONT as the draw target, after BACK was
// copied onto it and before it is shown: a note drawn over the frame leaves
// BACK as the game drew it. nullptr for none.
void SetPresentHook(void (*hook)());
// Writes the frame last shown as a PNG file, never over an existing one,
// under the first of the paths name(0), name(1), ... name(copies - 1) that is
// not taken; the picture is encoded once, whatever the names tried. The copy
// written, or -1 when every name is taken or the file cannot be written.
int SaveShownFrame(const std::function<std::string(int copy)>& name, int copies);

// --- images ---------------------------------------------------------------
int SetTransparentColor(int r, int g, int b);  // for images loaded later
int LoadImageFile(const char* path);  // BMP, once it is in (AwaitDataFile)
// Waits until the backend has the data file `path` in (Backend::AwaitDataFile).
void AwaitDataFile(const char* path);
int DeleteImage(int image);
int MakeOffscreenImage(int w, int h);
int CaptureDrawTarget(int x1, int y1, int x2, int y2, int image);
int CutImage(int x, int y, int w, int h, int image);
int DrawImage(int x, int y, int image, int transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
int DrawImageRegion(int x, int y, int srcX, int srcY, int w, int h, int image,
                    int transparent);

// --- shapes ---------------------------------------------------------------
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned colour, int filled);
int DrawCircleShape(int x, int y, int r, unsigned colour, int filled);
int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned colour, int thickness = 1);
int SetBlendMode(int mode, int param);

// --- text -----------------------------------------------------------------
int CreateFontToHandle(const char* face, int size, int thickness, int type);
int DeleteFontHandle(int font);
int QueryFontSize(int font);
// The width of text in columns: its length in CP932 bytes.
int TextColumns(const char* text);
// The width in pixels of the leading characters of text that fill at most
// `columns` columns (TextColumns(text) for all of it).
int TextWidthWithFont(const char* text, int columns, int font, int vertical = 0);
int DrawTextWithFont(int x, int y, const char* text, unsigned colour, int font,
                     unsigned edgeColour = 0, int vertical = 0);
int DrawFormattedTextWithFont(int x, int y, unsigned colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int DrawTextDefaultFont(int x, int y, const char* text, unsigned colour, unsigned edgeColour = 0);
int SetDefaultFontSize(int size);
int SetDefaultFontThickness(int thickness);

// --- music and sounds -----------------------------------------------------
int PlayMusicFile(const char* path, int type);
int StopMusicFile();
int SetMusicVolume(int volume);  // 0..255
int LoadSoundFile(const char* path);
int PlaySoundHandle(int sound, int type, int fromStart = 1);
int StopSoundHandle(int sound);
int DeleteSoundHandle(int sound);
int SetSoundVolume(int volume, int sound);  // 0..255
int PlaySoundFileOnce(const char* path, int type);

// --- the player's settings ---------------------------------------------------
// The player's music and sound volumes, 0..100; a change applies at once to
// the music playing and to every loaded sound.
int ReadPlayerVolumes(int* music, int* sound);
int SetPlayerVolumes(int music, int sound);
// Whether the Guide shows (1) or not (0); the game asks core/Guide.h.
int ReadPlayerGuide();
int SetPlayerGuide(int on);
// The window: fullscreen, and its size as a whole scale of 640 x 480.
// LargestWindowScale is 0 where the player cannot size the window.
int IsFullscreen();
int SetFullscreen(int on);
int LargestWindowScale();
int WindowScale();  // 0 when the size is no whole scale (or maximised)
int SetWindowScale(int scale);  // and whole factors from now on, fullscreen too
// Whether the frame fills the screen or the window's room (1) instead of
// whole factors (0), as the player chose; SetWindowFill chooses filling.
int WindowFills();
int SetWindowFill();

// --- mouse ----------------------------------------------------------------
int ReadMousePosition(int* x, int* y);
int ReadMouseButtons();  // MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE

// --- keyboard -------------------------------------------------------------
// The earliest key pressed and not yet read (platform/KeyNames.h), or 0.
int ReadKeyPress();

// --- text input -------------------------------------------------------------
// Typed text for a tool's text field, between StartTextInput and
// StopTextInput (off at first; the game never turns it on): ReadTextInput
// gives the earliest text typed and not yet read (UTF-8; "" when none), and
// ReadKeyPress gives Backspace as KEY_BACKSPACE meanwhile.
int StartTextInput();
int StopTextInput();
std::string ReadTextInput();

// --- game controller ------------------------------------------------------
// The earliest pad event not yet read (platform/PadNames.h): 1 with it in
// *event, or 0 when there is none.
struct PadEvent;
int ReadPadEvent(PadEvent* event);
// The labels on the pad's buttons (platform/PadNames.h: PAD_LABELS_XBOX or
// PAD_LABELS_PLAYSTATION).
int ReadPadLabels();
// The pad's pointer: the game reads its pointer at (x, y) from now on, the
// mouse left where it is, until the mouse moves.
int PointPadAt(int x, int y);
// A quick click of `buttons` (MOUSE_LEFT, MOUSE_RIGHT) where the pointer is,
// seen by the next reads of the buttons as a tap of the mouse is.
int ClickPadPointer(int buttons);
// 1 while the game reads its pointer where the pad points, 0 once the mouse
// has taken it back (or before the pad pointed).
int PadPointing();
// 1 when a pad button was the latest input the game read, 0 once a key, a
// mouse button or a move of the mouse came after it, or the pad was removed
// (and before any).
int PadGaveLastInput();

// --- clocks ---------------------------------------------------------------
int ReadProcessClock();         // milliseconds since the program started
// Nothing is due before the process clock reads `clock`: the window rests
// until then instead of polling. The headless clock is virtual: there it
// returns at once and the clock does not move.
int IdleUntilClock(int clock);
// The same for a loop whose frame, as last presented, stays as it is until
// the process clock reads `change` (or the player does something): a window
// that draws only changed frames may rest until then, or until the next
// input, instead. 1 when it rested past `due`, so the loop is late by choice;
// 0 when it did as IdleUntilClock(due) does.
int IdleUntilChange(int due, int change);
long long ReadCurrentSeconds();  // the current time in seconds
// Stops the process clock: until ReleaseProcessClock it reads the time it
// stopped at, and afterwards it goes on from there, as if the held time had
// never passed (a paused battle or an overlay costs the game no time). The
// first read after the release reads that time once more, in place of the
// read HoldProcessClock made. Holds nest.
int HoldProcessClock();
int ReleaseProcessClock();
