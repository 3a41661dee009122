// The window backend: an SDL2 window showing the 640 x 480 frame (scaled
// sharply to the window, F11 / Alt+Enter for fullscreen), the mouse, and music
// and sounds through SDL2_mixer. Audio failures only switch the audio off.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <time.h>

#include "platform/Backend.h"
#include "platform/FrameScaling.h"
#include "platform/Platform.h"
#include "platform/SdlDesktop.h"

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// stat follows links, so a link to a regular file counts, while a folder or a device does not.
bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Milliseconds of the monotonic clock (<chrono> does not build with the
// Shift-JIS execution character set).
long long MonotonicMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Maps 0..255 onto the mixer's 0..128, rounding down: 255 gives 128, 128 gives 128 * 128 / 255 =
// 64, and 300 is first clamped to 255.
int MixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

// Window, input and audio behind one interface. Pump and Wait feed events to HandleEvent, which
// updates the state that Mouse and Pump's result report; Present uploads a frame that DrawFrame
// can show again later without new pixels. Video and audio come up separately, so the window works
// with audioUp_ false.
class SdlBackend : public Backend {
public:
    SdlBackend() : start_(MonotonicMilliseconds()) {}
    ~SdlBackend() override { Close(); }

    bool Open(const std::string& captionUtf8) override;
    void Close() override;
    void SetCaption(const std::string& captionUtf8) override;
    bool Pump() override;
    void Present(const uint32_t* pixels) override;
    void Wait(int ms) override;
    void Mouse(int& x, int& y, int& buttons) override;
    int ClockMilliseconds() override;
    long long CurrentSeconds() override { return static_cast<long long>(std::time(nullptr)); }
    void PlayMusic(const std::string& path, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(int volume) override;
    int LoadSound(const std::string& path) override;
    void PlaySound(int sound, bool loop) override;
    void StopSound(int sound) override;
    void DeleteSound(int sound) override;
    void SetSoundVolume(int sound, int volume) override;

private:
    void OpenAudio();
    void CloseAudio();
    void HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    void RememberPlacement();
    void DrawFrame();
    void PaceFrame();

    long long start_;  // the clock's zero
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool videoUp_ = false;
    // Set by a quit or close event and kept until the next successful video start in Open, so each
    // later Pump goes on returning false.
    bool closed_ = false;

    // Fullscreen toggling restores the window's place and size afterwards.
    bool fullscreen_ = false;
    bool wasMaximized_ = false;
    // The windowed geometry, written just before entering fullscreen; RememberPlacement also reads
    // it when the window closes while still fullscreen.
    int savedX_ = 0, savedY_ = 0, savedW_ = kScreenWidth, savedH_ = kScreenHeight;

    // Mouse in window coordinates; a button pressed and released between two
    // pumps still reads as down once.
    int mouseX_ = -1, mouseY_ = -1;
    // held_ follows the buttons as they are now; latched_ gathers the presses since the last Pump
    // began.
    int held_ = 0, latched_ = 0;

    // Our own pacing where vsync does not wait.
    uint64_t nextFrame_ = 0;

    // True only while the mixer device is open. A non-null music_ or chunk implies it, which is
    // why some methods test just the pointer.
    bool audioUp_ = false;
    Mix_Music* music_ = nullptr;
    int musicVolume_ = MIX_MAX_VOLUME;
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // nullptr while the audio is off
    };
    // An entry without a chunk is a valid handle that plays nothing, so a handle's existence does
    // not prove that it can be heard.
    std::map<int, Sound> sounds_;
    int nextSound_ = 1;
};

bool SdlBackend::Open(const std::string& captionUtf8) {
    if (videoUp_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    videoUp_ = true;
    closed_ = false;
    const SDL_Rect place = OpeningWindowRect(PlayerWindow());
    window_ = SDL_CreateWindow(captionUtf8.c_str(), place.x, place.y, place.w, place.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) {
        SetGameIcon(window_);
        SDL_SetWindowMinimumSize(window_, kScreenWidth / 4, kScreenHeight / 4);
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ != nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    }
    // Window, renderer and texture each depend on the one before, so a null texture stands for a
    // failure at any of the three steps. Close copes with whatever part was built.
    if (texture_ == nullptr) {
        Close();
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    OpenAudio();
    // The window is created in its windowed form first, so that ToggleFullscreen has a geometry to
    // save for the way back.
    if (PlayerWindow().fullscreen) ToggleFullscreen();
    return true;
}

// The order matters: the placement is read while the window still exists, and the texture goes
// before its renderer, the renderer before its window. Each step tolerates what is absent, so the
// destructor may call this again after an explicit Close.
void SdlBackend::Close() {
    CloseAudio();
    RememberPlacement();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoUp_ = false;
    fullscreen_ = false;
    held_ = latched_ = 0;
}

void SdlBackend::SetCaption(const std::string& captionUtf8) {
    if (window_ != nullptr) SDL_SetWindowTitle(window_, captionUtf8.c_str());
}

// --- window and frames ----------------------------------------------------

bool SdlBackend::Pump() {
    // Cleared before polling, not after, so that a press handled in this call stays visible to
    // Mouse even when its release arrives in the same batch.
    latched_ = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !closed_;
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) DrawFrame();
        break;
    case SDL_MOUSEMOTION:
        mouseX_ = event.motion.x;
        mouseY_ = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Other buttons map to 0, which leaves both masks unchanged, though the position is still
        // updated.
        int bit = event.button.button == SDL_BUTTON_LEFT     ? MOUSE_LEFT
                  : event.button.button == SDL_BUTTON_RIGHT  ? MOUSE_RIGHT
                  : event.button.button == SDL_BUTTON_MIDDLE ? MOUSE_MIDDLE
                                                             : 0;
        mouseX_ = event.button.x;
        mouseY_ = event.button.y;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            held_ |= bit;
            latched_ |= bit;
        } else {
            // Only held_ is cleared; latched_ keeps the click for the next reading of Mouse.
            held_ &= ~bit;
        }
        break;
    }
    case SDL_KEYDOWN: {
        // Without this, holding the key down would flip the mode again with every repeat.
        if (event.key.repeat) break;
        SDL_Keycode key = event.key.keysym.sym;
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
            ToggleFullscreen();
        break;
    }
    default: break;
    }
}

void SdlBackend::ToggleFullscreen() {
    if (window_ == nullptr) return;
    if (!fullscreen_) {
        // State, position and size must be read before the switch, because afterwards they
        // describe the fullscreen window.
        wasMaximized_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_GetWindowPosition(window_, &savedX_, &savedY_);
        SDL_GetWindowSize(window_, &savedW_, &savedH_);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
            fullscreen_ = true;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        fullscreen_ = false;
        // A maximized window is maximized again instead of being given its saved size, which would
        // leave it large but no longer maximized.
        if (wasMaximized_) {
            SDL_MaximizeWindow(window_);
        } else {
            SDL_RestoreWindow(window_);
            SDL_SetWindowSize(window_, savedW_, savedH_);
            SDL_SetWindowPosition(window_, savedX_, savedY_);
        }
    }
    // The output size may have changed, so the last frame is fitted anew at once instead of
    // waiting for the next Present.
    DrawFrame();
}

// The window's place and size outside fullscreen, for the next start.
void SdlBackend::RememberPlacement() {
    if (window_ == nullptr) return;
    WindowPlacement& place = PlayerWindow();
    place.placed = true;
    place.fullscreen = fullscreen_;
    // In fullscreen the window's own figures would be those of the display, so the geometry saved
    // on entry is stored instead.
    if (fullscreen_) {
        place.x = savedX_, place.y = savedY_, place.width = savedW_, place.height = savedH_;
    } else {
        SDL_GetWindowPosition(window_, &place.x, &place.y);
        SDL_GetWindowSize(window_, &place.width, &place.height);
    }
}

void SdlBackend::Present(const uint32_t* pixels) {
    if (texture_ == nullptr) return;
    // The last argument is the length of a row in bytes, four per pixel; `pixels` must hold a full
    // kScreenWidth x kScreenHeight frame without gaps.
    SDL_UpdateTexture(texture_, nullptr, pixels, kScreenWidth * 4);
    DrawFrame();
    PaceFrame();
}

// Shows the last frame scaled into the window, black bars around it.
void SdlBackend::DrawFrame() {
    if (renderer_ == nullptr) return;
    int outW = 0, outH = 0;
    // This size is in pixels, which on a high-DPI display can exceed the window's size in its own
    // units.
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    FrameRect rect = FitFrame(outW, outH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // With no room for the frame only the black background is presented.
    if (rect.w > 0) {
        // Whole factors repeat pixels evenly and stay sharp; at other factors nearest sampling
        // would make some pixels wider than others, so those are smoothed.
        SDL_SetTextureScaleMode(texture_,
                                rect.wholeFactor ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

// Vsync paces the frames where the display has it; where presenting returns
// at once (a virtual display, vsync switched off) this keeps the frame rate
// at the display's refresh, 60 Hz when it does not say.
void SdlBackend::PaceFrame() {
    int refresh = 60;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t interval = frequency / refresh;
    uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks the first frame. After a delay of more than four intervals the schedule restarts
    // from now; otherwise a long pause would be followed by a burst of unpaced frames. Smaller
    // delays are caught up by skipping the sleep.
    if (nextFrame_ == 0 || now > nextFrame_ + interval * 4) nextFrame_ = now;  // fell behind
    // Sleep in whole milliseconds; the deadlines are absolute, so waking a
    // little early never adds up to a faster frame rate.
    if (now < nextFrame_) {
        // Rounds down: with a billion ticks per second and 60 Hz the interval is 16666666 ticks,
        // and a whole interval left gives a sleep of 16 ms.
        uint32_t ms = static_cast<uint32_t>((nextFrame_ - now) * 1000 / frequency);
        if (ms > 0) SDL_Delay(ms);
    }
    nextFrame_ += interval;
}

// Keeps handling events while it waits, so the window stays responsive. A zero or negative `ms`
// still handles the pending events once. A close request does not cut the wait short; Pump reports
// it afterwards.
void SdlBackend::Wait(int ms) {
    long long end = MonotonicMilliseconds() + ms;
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        long long left = end - MonotonicMilliseconds();
        if (left <= 0) break;
        // Sleeps in slices of at most 10 ms: with 25 ms left it sleeps about 10, 10 and 5, looking
        // at the events in between.
        SDL_Delay(static_cast<uint32_t>(std::clamp<long long>(left, 1, 10)));
    }
}

// The buttons are reported even when the position is not known; (-1, -1) stands until a first
// mouse event has arrived.
void SdlBackend::Mouse(int& x, int& y, int& buttons) {
    buttons = held_ | latched_;
    x = -1;
    y = -1;
    if (window_ == nullptr || renderer_ == nullptr || mouseX_ < 0) return;
    // Both sizes are needed: events come in window units, while the frame is placed in renderer
    // pixels.
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    WindowToFrame(mouseX_, mouseY_, winW, winH, outW, outH, x, y);
}

int SdlBackend::ClockMilliseconds() {
    return static_cast<int>(MonotonicMilliseconds() - start_);
}

// --- audio ----------------------------------------------------------------

void SdlBackend::OpenAudio() {
    // Returning early leaves audioUp_ false, which the playing methods take as silence, not as an
    // error.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MID | MIX_INIT_OGG);
    if (FileExists(kSoundFont)) Mix_SetSoundFonts(kSoundFont);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Sets how many sounds can be heard at once; music has a channel of its own.
    Mix_AllocateChannels(32);
    audioUp_ = true;
}

// Music and chunks are freed while the mixer is still open. The table is emptied even if audio
// never came up, since handles can exist then too; all of them are invalid afterwards.
void SdlBackend::CloseAudio() {
    StopMusic();
    for (auto& [handle, sound] : sounds_) {
        if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
    }
    sounds_.clear();
    if (!audioUp_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioUp_ = false;
}

void SdlBackend::PlayMusic(const std::string& path, bool loop) {
    StopMusic();  // a new piece replaces the old one, even when it cannot play
    if (!audioUp_) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (music_ == nullptr) return;
    // Applied for each piece, because the volume may have been set while the audio was off.
    Mix_VolumeMusic(musicVolume_);
    // Here the count is the number of plays, so 1 means once; Mix_PlayChannel counts the repeats,
    // so there 0 means once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) StopMusic();
}

void SdlBackend::StopMusic() {
    if (music_ == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlBackend::SetMusicVolume(int volume) {
    musicVolume_ = MixerVolume(volume);
    if (audioUp_) Mix_VolumeMusic(musicVolume_);
}

// Returns -1 for a missing file or one the mixer cannot decode. With the audio off an existing
// file still gets a handle, so the caller need not treat silence as a failed load.
int SdlBackend::LoadSound(const std::string& path) {
    if (!FileExists(path)) return -1;
    Sound sound;
    if (audioUp_) {
        sound.chunk = Mix_LoadWAV(path.c_str());
        if (sound.chunk == nullptr) return -1;
    }
    // Counts up without reusing numbers, so a deleted sound's handle cannot come to mean another
    // sound.
    int handle = nextSound_++;
    sounds_[handle] = sound;
    return handle;
}

void SdlBackend::PlaySound(int sound, bool loop) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || it->second.chunk == nullptr) return;
    // Takes the first free channel, so one sound can overlap itself; when all are busy it is not
    // played.
    Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
}

void SdlBackend::StopSound(int sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || it->second.chunk == nullptr) return;
    // An argument of -1 only asks for the number of channels and changes nothing.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        // A channel remembers its last chunk after finishing, so it must also be playing. The loop
        // goes on after a match because the sound may be on several channels.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk)
            Mix_HaltChannel(channel);
    }
}

void SdlBackend::DeleteSound(int sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return;
    // Must come before the free, while the chunk still identifies its channels.
    StopSound(sound);
    if (it->second.chunk != nullptr) Mix_FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

void SdlBackend::SetSoundVolume(int sound, int volume) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || it->second.chunk == nullptr) return;
    // The volume belongs to the chunk, so it affects each channel playing it and lasts for later
    // plays.
    Mix_VolumeChunk(it->second.chunk, MixerVolume(volume));
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }
