// The window, frame, clock, audio and mouse operations: each one forwards to
// the current backend (the SDL window or the headless stand-in). The drawing
// itself happens in the shared software framebuffer.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/ButtonPresses.h"
#include "platform/render/Framebuffer.h"
#include "platform/Platform.h"
#include "platform/system/PlayerSettings.h"
#include "platform/formats/PngEncoder.h"
#include "platform/system/RegularFile.h"
#include "platform/KeyNames.h"

namespace {

// The backend outlives the exit handlers on purpose: a library may call exit()
// (Xlib does when the display is lost), and a destructor run from there would
// call into that library again on a connection that is gone. EndKit closes it;
// UseBackend frees the one it replaces.
std::unique_ptr<Backend>& OwnedBackend() {
    static auto* owned = new std::unique_ptr<Backend>;
    return *owned;
}
Backend* backend = nullptr;
PlayerSettings player;
std::string captionUtf8;
bool kitOpen = false;
// Where the pad points, while the mouse stays where it was then.
struct PadPointer {
    bool active = false;
    int x = 0, y = 0;
    int mouseX = 0, mouseY = 0;  // the mouse when the pad took the pointer
    ButtonPresses clicks;
};
PadPointer padPointer;
// Whether the pad gave the latest input the game read, and where the mouse
// stood then: a key, a mouse button or a move of the mouse since takes it back.
struct LastInput {
    bool pad = false;
    int mouseX = 0, mouseY = 0;
};
LastInput lastInput;

// PlaySoundFileOnce keeps one loaded sound per path until EndKit.
std::map<std::string, int> onceSounds;
// The volume the game gave each loaded sound and the music, before the
// player's scaling: a change of the player's volumes scales them anew.
std::map<int, int> soundVolumes;
int musicVolume = 255;
void (*pumpHook)() = nullptr;
bool inPumpHook = false;
bool closedInPumpHook = false;  // the window closed while the hook ran
bool quitting = false;          // QuitGame was called since InitKit
void (*presentHook)() = nullptr;
long long framesShown = 0;
// The held process clock: the game's clock is the backend's minus offset.
int clockOffset = 0;
int clockHolds = 0;
int heldClock = 0;
bool clockResync = false;  // the next read goes on from heldClock

// A sound starts at the game's full volume, scaled by the player's.
int LoadPlayerSound(const char* path) {
    const int sound = backend->LoadSound(path);
    if (sound != -1) {
        backend->SetSoundVolume(sound, ScaledVolume(255, player.soundPercent));
        soundVolumes[sound] = 255;
    }
    return sound;
}

}  // namespace

void UseBackend(std::unique_ptr<Backend> newBackend, const PlayerSettings& settings) {
    if (kitOpen) EndKit();
    OwnedBackend() = std::move(newBackend);
    backend = OwnedBackend().get();
    player = settings;
    if (backend != nullptr) backend->OwnSettings(player);
    framebuffer::SetFrameSize(kScreenWidth, kScreenHeight);
    clockOffset = 0;
    clockHolds = 0;
    clockResync = false;
}

PlayerSettings CurrentPlayerSettings() { return player; }

// --- window ---------------------------------------------------------------

int SetWindowCaption(const char* text) {
    captionUtf8 = text != nullptr ? text : "";
    if (kitOpen) backend->SetCaption(captionUtf8);
    return 0;
}

int SetFrameSize(int width, int height) {
    if (kitOpen || width < 320 || height < 240 || width > 1920 || height > 1200) return -1;
    framebuffer::SetFrameSize(width, height);
    return 0;
}

int FrameWidth() { return framebuffer::FrameWidth(); }
int FrameHeight() { return framebuffer::FrameHeight(); }

int InitKit() {
    if (kitOpen) return 0;
    if (!backend) return -1;
    backend->SetPadMapping(player.padMapping);
    if (!backend->Open(captionUtf8, player.window)) return -1;
    framebuffer::Reset();
    musicVolume = 255;
    backend->SetMusicVolume(ScaledVolume(musicVolume, player.musicPercent));
    kitOpen = true;
    quitting = false;
    return 0;
}

int EndKit() {
    if (!kitOpen) return 0;
    for (const auto& [path, sound] : onceSounds) backend->DeleteSound(sound);
    onceSounds.clear();
    soundVolumes.clear();
    backend->SetTextInput(false);
    kitOpen = false;
    padPointer = PadPointer{};
    lastInput = LastInput{};
    presentHook = nullptr;
    framebuffer::Release();
    backend->Close();
    // Opened again, the window comes back where it was.
    player.window = backend->ClosedWindow();
    return 0;
}

// --- frame ----------------------------------------------------------------

int PumpMessages() {
    if (!kitOpen) return -1;
    padPointer.clicks.Pumped();
    if (quitting || !backend->Pump()) {
        closedInPumpHook = inPumpHook;
        return -1;
    }
    if (pumpHook == nullptr || inPumpHook) return 0;
    inPumpHook = true;
    closedInPumpHook = false;
    pumpHook();
    inPumpHook = false;
    return closedInPumpHook ? -1 : 0;
}

int CanQuitGame() { return kitOpen && backend->CanQuit() ? 1 : 0; }

int QuitGame() {
    if (CanQuitGame() == 0) return -1;
    quitting = true;
    return 0;
}

void SetPumpHook(void (*hook)()) { pumpHook = hook; }

void SetPresentHook(void (*hook)()) { presentHook = hook; }

int PresentFrame() {
    if (!kitOpen) return -1;
    framebuffer::CopyBackToFront();
    if (presentHook != nullptr) {
        SaveDrawSettings();
        SetDrawTarget(FRONT);
        presentHook();
        RestoreDrawSettings();
    }
    std::shared_ptr<const std::vector<uint32_t>> frame = framebuffer::SharedFront();
    if (frame == nullptr) {
        frame = std::make_shared<const std::vector<uint32_t>>(
            static_cast<size_t>(FrameWidth()) * FrameHeight(), 0u);
    }
    // Counted first: a replay's input, given while the backend presents,
    // sees the frame as shown, as the next pump does.
    ++framesShown;
    backend->PresentShared(frame);
    return 0;
}

long long FramesShown() { return framesShown; }

int WaitMilliseconds(int ms) {
    if (!kitOpen || ms <= 0) return 0;
    backend->Wait(ms);
    return 0;
}

// --- music and sounds -----------------------------------------------------

int PlayMusicFile(const char* path, int type) {
    if (!kitOpen || path == nullptr) return -1;
    backend->PlayMusic(path, type == PLAY_LOOP);
    return 0;
}

int StopMusicFile() {
    if (kitOpen) backend->StopMusic();
    return 0;
}

int SetMusicVolume(int volume) {
    musicVolume = volume;
    if (kitOpen) backend->SetMusicVolume(ScaledVolume(volume, player.musicPercent));
    return 0;
}

void AwaitDataFile(const char* path) {
    if (backend && path) backend->AwaitDataFile(path);
}

int LoadSoundFile(const char* path) {
    if (!kitOpen || path == nullptr) return -1;
    return LoadPlayerSound(path);
}

int PlaySoundHandle(int sound, int type, int) {
    if (!kitOpen || sound == -1) return -1;
    backend->PlaySound(sound, type == PLAY_LOOP);
    return 0;
}

int StopSoundHandle(int sound) {
    if (!kitOpen || sound == -1) return -1;
    backend->StopSound(sound);
    return 0;
}

int DeleteSoundHandle(int sound) {
    if (!kitOpen || sound == -1) return -1;
    for (auto it = onceSounds.begin(); it != onceSounds.end(); ++it) {
        if (it->second == sound) {
            onceSounds.erase(it);
            break;
        }
    }
    soundVolumes.erase(sound);
    backend->DeleteSound(sound);
    return 0;
}

int SetSoundVolume(int volume, int sound) {
    if (!kitOpen || sound == -1) return -1;
    soundVolumes[sound] = volume;
    backend->SetSoundVolume(sound, ScaledVolume(volume, player.soundPercent));
    return 0;
}

int PlaySoundFileOnce(const char* path, int type) {
    if (!kitOpen || path == nullptr) return -1;
    auto it = onceSounds.find(path);
    int sound = it != onceSounds.end() ? it->second : LoadPlayerSound(path);
    if (sound == -1) return -1;
    onceSounds[path] = sound;
    backend->PlaySound(sound, type == PLAY_LOOP);
    return 0;
}

// --- the player's settings ---------------------------------------------------

int ReadPlayerVolumes(int* music, int* sound) {
    if (music != nullptr) *music = player.musicPercent;
    if (sound != nullptr) *sound = player.soundPercent;
    return 0;
}

int SetPlayerVolumes(int music, int sound) {
    player.musicPercent = std::clamp(music, 0, 100);
    player.soundPercent = std::clamp(sound, 0, 100);
    if (!kitOpen) return 0;
    backend->SetMusicVolume(ScaledVolume(musicVolume, player.musicPercent));
    for (const auto& [handle, volume] : soundVolumes)
        backend->SetSoundVolume(handle, ScaledVolume(volume, player.soundPercent));
    return 0;
}

int ReadPlayerGuide() { return player.guide ? 1 : 0; }

int SetPlayerGuide(int on) {
    const bool changed = player.guide != (on != 0);
    player.guide = on != 0;
    if (changed && backend != nullptr) backend->KeepSettings(player);
    return 0;
}

int IsFullscreen() { return kitOpen && backend->Fullscreen() ? 1 : 0; }

int SetFullscreen(int on) {
    if (kitOpen) backend->SetFullscreen(on != 0);
    return 0;
}

int LargestWindowScale() { return kitOpen ? backend->LargestWindowScale() : 0; }

int WindowScale() { return kitOpen ? backend->WindowScale() : 0; }

int SetWindowScale(int scale) {
    if (kitOpen) backend->SetWindowScale(scale);
    return 0;
}

int WindowFills() { return kitOpen && backend->WindowFills() ? 1 : 0; }

int SetWindowFill() {
    if (kitOpen) backend->SetWindowFill();
    return 0;
}

// --- mouse ----------------------------------------------------------------

int ReadMousePosition(int* x, int* y) {
    int mx = 0, my = 0;
    if (kitOpen) backend->MousePosition(mx, my);
    if (padPointer.active && (mx != padPointer.mouseX || my != padPointer.mouseY))
        padPointer.active = false;
    if (lastInput.pad && (mx != lastInput.mouseX || my != lastInput.mouseY)) lastInput.pad = false;
    if (padPointer.active) {
        mx = padPointer.x;
        my = padPointer.y;
    }
    if (x != nullptr) *x = mx;
    if (y != nullptr) *y = my;
    return 0;
}

int ReadMouseButtons() {
    if (!kitOpen) return 0;
    const int mouse = backend->MouseButtons();
    if (mouse != 0) lastInput.pad = false;
    return mouse | padPointer.clicks.Read();
}

int ReadPadLabels() { return kitOpen ? backend->PadButtonLabels() : PAD_LABELS_XBOX; }

int PointPadAt(int x, int y) {
    if (!kitOpen) return -1;
    if (!padPointer.active) backend->MousePosition(padPointer.mouseX, padPointer.mouseY);
    padPointer.active = true;
    padPointer.x = x;
    padPointer.y = y;
    return 0;
}

int PadPointing() {
    int x = 0, y = 0;
    ReadMousePosition(&x, &y);  // notices a mouse that moved
    return padPointer.active ? 1 : 0;
}

int ClickPadPointer(int buttons) {
    if (!kitOpen) return -1;
    padPointer.clicks.Press(buttons);
    padPointer.clicks.Release(buttons);
    return 0;
}

// --- keyboard -------------------------------------------------------------

int ReadKeyPress() {
    const int key = kitOpen ? backend->TakeKeyPress() : KEY_NONE;
    if (key != KEY_NONE) lastInput.pad = false;
    return key;
}

// --- text input -------------------------------------------------------------

int StartTextInput() {
    if (!kitOpen) return -1;
    backend->SetTextInput(true);
    return 0;
}

int StopTextInput() {
    if (!kitOpen) return -1;
    backend->SetTextInput(false);
    return 0;
}

std::string ReadTextInput() { return kitOpen ? backend->TakeText() : std::string(); }

// --- game controller ------------------------------------------------------

int ReadPadEvent(PadEvent* event) {
    PadEvent taken;
    if (!kitOpen || !backend->TakePadEvent(taken)) return 0;
    if (taken.kind == PadEvent::ButtonDown) {
        lastInput.pad = true;
        backend->MousePosition(lastInput.mouseX, lastInput.mouseY);
    } else if (taken.kind == PadEvent::Removed) {
        lastInput.pad = false;  // gone: the keys and the mouse are left
    }
    if (event != nullptr) *event = taken;
    return 1;
}

int PadGaveLastInput() { return lastInput.pad ? 1 : 0; }

// --- frame files ------------------------------------------------------------

// The frame as the game drew it: BACK, which a present hook's note never
// touches, and which holds the shown frame between two frames.
int SaveShownFrame(const std::function<std::string(int copy)>& name, int copies) {
    const uint32_t* pixels = framebuffer::SurfacePixels(BACK);
    if (pixels == nullptr) return -1;
    const std::vector<unsigned char> png = EncodePng(pixels, FrameWidth(), FrameHeight());
    for (int copy = 0; copy < copies; ++copy) {
        const std::string path = name(copy);
        // "x": created here or not at all, so an existing file is never replaced.
        std::FILE* file = OpenFile(path, "wbx");
        if (file == nullptr) {
            if (errno == EEXIST) continue;
            return -1;
        }
        const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        if (std::fclose(file) != 0 || !written) {
            std::remove(path.c_str());
            return -1;
        }
        return copy;
    }
    return -1;
}

// --- clocks ---------------------------------------------------------------

int ReadProcessClock() {
    if (!backend) return 0;
    if (clockHolds > 0) return heldClock;
    const int clock = backend->ClockMilliseconds();
    if (clockResync) {
        clockOffset = clock - heldClock;
        clockResync = false;
    }
    return clock - clockOffset;
}

int HoldProcessClock() {
    if (clockHolds == 0) heldClock = ReadProcessClock();  // read before it is held
    ++clockHolds;
    return 0;
}

int ReleaseProcessClock() {
    if (clockHolds > 0 && --clockHolds == 0) clockResync = true;
    return 0;
}

int IdleUntilClock(int clock) {
    if (kitOpen && !clockResync) backend->IdleUntil(clock + clockOffset);
    return 0;
}

int IdleUntilChange(int due, int change) {
    if (!kitOpen || clockResync) return 0;
    // A change that never comes stays never, however the clock is offset.
    const long long at = std::min<long long>(static_cast<long long>(change) + clockOffset, INT_MAX);
    return backend->IdleUntilChange(due + clockOffset, static_cast<int>(at)) ? 1 : 0;
}

long long ReadCurrentSeconds() {
    return backend ? backend->CurrentSeconds() : static_cast<long long>(std::time(nullptr));
}
