// What differs between running in a real window and running headless: the
// window, frame presentation, mouse, keys, pads, clocks and audio. The framebuffer, the
// images and the text are shared by both backends, so a frame is identical
// with or without a display.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PadNames.h"
#include "platform/system/PlayerSettings.h"

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window (or its stand-in) with a 640 x 480 client area, placed
    // where the player's settings say.
    virtual bool Open(const std::string& captionUtf8, const WindowPlacement& window) = 0;
    virtual void Close() = 0;
    // Where the window was when it last closed, for the player's settings: a
    // window the player cannot move gives back the placement it opened with.
    virtual WindowPlacement ClosedWindow() const = 0;
    virtual void SetCaption(const std::string& captionUtf8) = 0;

    // Handles pending window events; false once the window has been closed.
    virtual bool Pump() = 0;
    // Whether the game may end itself as closing the window ends it (a
    // page in a browser tab cannot: the tab is the player's to close).
    virtual bool CanQuit() const { return true; }
    // Shows a 640 x 480 frame of 0x00RRGGBB pixels and paces the frames.
    virtual void Present(const uint32_t* pixels) = 0;
    // The same for a frame the backend may keep instead of copying it: the
    // framebuffer never writes to these pixels again.
    virtual void PresentShared(const std::shared_ptr<const std::vector<uint32_t>>& frame) {
        Present(frame->data());
    }
    // Waits while handling window events.
    virtual void Wait(int ms) = 0;
    // Waits until the data file `path` is in, when it is one still on its
    // way (the page brings its later pictures while the game plays), showing
    // that it is; returns at once for any other, and when it will not come
    // (it is then missing, as any missing file is).
    virtual void AwaitDataFile(const std::string& path) { (void)path; }

    // The mouse in frame pixels.
    virtual void MousePosition(int& x, int& y) = 0;
    // The buttons down now, and every button pressed since the buttons were
    // last read, even when it is up again: a click between two reads is seen,
    // by the next read and every other read before the next pump.
    virtual int MouseButtons() = 0;
    // The earliest key pressed and not yet taken (platform/KeyNames.h), or
    // KEY_NONE; keys come in with the window events Pump handles.
    virtual int TakeKeyPress() = 0;
    // The earliest pad event not yet taken (platform/PadNames.h): true with
    // it in `event`, false when there is none. Pad events come in with the
    // window events Pump handles; a backend without pads has none.
    // Typed text for a tool's text field (the mission editor's titles): on
    // between SetTextInput(true) and SetTextInput(false), off at first; an
    // input method may show its window meanwhile. Text comes in with the
    // window events Pump handles, and Backspace as the key KEY_BACKSPACE;
    // while it is off, typed text is dropped. The game never turns it on. A
    // backend without text input takes none.
    virtual void SetTextInput(bool on) { (void)on; }
    // The earliest text typed and not yet taken (UTF-8), "" when there is none.
    virtual std::string TakeText() { return ""; }
    virtual bool TakePadEvent(PadEvent& event) {
        (void)event;
        return false;
    }
    // The labels of the pad played with (the last one, once it is gone).
    virtual PadLabels PadButtonLabels() { return PAD_LABELS_XBOX; }
    // One more line for the pad database, before Open; "" for none.
    virtual void SetPadMapping(const std::string& mapping) { (void)mapping; }
    virtual int ClockMilliseconds() = 0;
    // Nothing is due before the clock reads `clock`: a backend on the real
    // clock may rest until then instead of being asked again and again.
    virtual void IdleUntil(int clock) { (void)clock; }
    // Nothing is due before `due`, and the frame last presented stays as it
    // is until `change` unless the player does something: a backend that
    // draws only changed frames may rest until `change` or the next input.
    // True when it rested past `due`; elsewhere it is IdleUntil(due).
    virtual bool IdleUntilChange(int due, int change) {
        (void)change;
        IdleUntil(due);
        return false;
    }
    virtual long long CurrentSeconds() = 0;

    // The window as the settings overlay changes it: fullscreen, and its
    // size as a whole scale of 640 x 480. A window the player cannot size
    // (the page) answers 0 for the largest scale and ignores the changes.
    virtual bool Fullscreen() { return false; }
    virtual void SetFullscreen(bool on) { (void)on; }
    virtual int LargestWindowScale() { return 0; }  // that fits the screen
    virtual int WindowScale() { return 0; }         // 0 when not a whole scale
    virtual void SetWindowScale(int scale) { (void)scale; }  // whole factors from now on
    // Whether the frame fills the screen, or the window the largest 4:3 room
    // it has (FrameScale::Fill), as the player chose; SetWindowFill chooses it.
    virtual bool WindowFills() { return false; }
    virtual void SetWindowFill() {}

    // What the backend brings of its own over the player's settings it was
    // started with (a replay script's "guide on").
    virtual void OwnSettings(PlayerSettings& settings) const { (void)settings; }
    // The player changed the Guide in the game: a backend that keeps the
    // player's settings itself (the page, in the browser) stores them now;
    // elsewhere the launcher writes the settings file when the game closes.
    virtual void KeepSettings(const PlayerSettings& settings) { (void)settings; }

    // Audio: failures play nothing and are never reported.
    virtual void PlayMusic(const std::string& path, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(int volume) = 0;        // 0..255
    virtual int LoadSound(const std::string& path) = 0;  // -1 when unreadable
    virtual void PlaySound(int sound, bool loop) = 0;
    virtual void StopSound(int sound) = 0;
    virtual void DeleteSound(int sound) = 0;
    virtual void SetSoundVolume(int sound, int volume) = 0;  // 0..255
};

// The backend the platform operations use, set before InitKit (which fails
// without one), with the player's settings: InitKit opens the window as they
// place it, and every volume the game sets is scaled by the player's.
void UseBackend(std::unique_ptr<Backend> backend, const PlayerSettings& settings = {});
// The player's settings as they stand now: the volumes as the game has
// changed them since UseBackend (the window as it opened).
PlayerSettings CurrentPlayerSettings();

// The program's window: an SDL window on the desktop, the page in a browser.
// Each window backend defines it.
std::unique_ptr<Backend> MakeWindowBackend();
