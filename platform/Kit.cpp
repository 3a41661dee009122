// The window, frame, clock, audio and mouse operations: each one forwards to
// the current backend (the SDL window or the headless stand-in). The drawing
// itself happens in the shared software framebuffer.
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Framebuffer.h"
#include "platform/Platform.h"
#include "platform/PlayerSettings.h"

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
// PlaySoundFileOnce keeps one loaded sound per path until EndKit.
std::map<std::string, int> onceSounds;

// A sound starts at the game's full volume, scaled by the player's.
int LoadPlayerSound(const char* path) {
    const int sound = backend->LoadSound(path);
    if (sound != -1) backend->SetSoundVolume(sound, ScaledVolume(255, player.soundPercent));
    return sound;
}

}  // namespace

void UseBackend(std::unique_ptr<Backend> newBackend, const PlayerSettings& settings) {
    if (kitOpen) EndKit();
    OwnedBackend() = std::move(newBackend);
    backend = OwnedBackend().get();
    player = settings;
}

Backend* CurrentBackend() { return backend; }

// --- window ---------------------------------------------------------------

int SetWindowCaption(const char* text) {
    captionUtf8 = text != nullptr ? text : "";
    if (kitOpen) backend->SetCaption(captionUtf8);
    return 0;
}

int InitKit() {
    if (kitOpen) return 0;
    if (!backend || !backend->Open(captionUtf8, player.window)) return -1;
    framebuffer::Reset();
    backend->SetMusicVolume(ScaledVolume(255, player.musicPercent));
    kitOpen = true;
    return 0;
}

int EndKit() {
    if (!kitOpen) return 0;
    for (const auto& [path, sound] : onceSounds) backend->DeleteSound(sound);
    onceSounds.clear();
    kitOpen = false;
    framebuffer::Release();
    backend->Close();
    // Opened again, the window comes back where it was.
    player.window = backend->ClosedWindow();
    return 0;
}

// --- frame ----------------------------------------------------------------

int PumpMessages() {
    if (!kitOpen) return -1;
    return backend->Pump() ? 0 : -1;
}

int PresentFrame() {
    if (!kitOpen) return -1;
    framebuffer::CopyBackToFront();
    std::shared_ptr<const std::vector<uint32_t>> frame = framebuffer::SharedFront();
    if (frame == nullptr) {
        static const auto black =
            std::make_shared<const std::vector<uint32_t>>(kScreenWidth * kScreenHeight, 0u);
        frame = black;
    }
    backend->PresentShared(frame);
    return 0;
}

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
    if (kitOpen) backend->SetMusicVolume(ScaledVolume(volume, player.musicPercent));
    return 0;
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
    backend->DeleteSound(sound);
    return 0;
}

int SetSoundVolume(int volume, int sound) {
    if (!kitOpen || sound == -1) return -1;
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

// --- mouse ----------------------------------------------------------------

int ReadMousePosition(int* x, int* y) {
    int mx = 0, my = 0;
    if (kitOpen) backend->MousePosition(mx, my);
    if (x != nullptr) *x = mx;
    if (y != nullptr) *y = my;
    return 0;
}

int ReadMouseButtons() { return kitOpen ? backend->MouseButtons() : 0; }

// --- clocks ---------------------------------------------------------------

int ReadProcessClock() { return backend ? backend->ClockMilliseconds() : 0; }

int IdleUntilClock(int clock) {
    if (kitOpen) backend->IdleUntil(clock);
    return 0;
}

long long ReadCurrentSeconds() {
    return backend ? backend->CurrentSeconds() : static_cast<long long>(std::time(nullptr));
}
