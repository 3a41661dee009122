// The window backend: an SDL2 window showing the 640 x 480 frame (scaled
// sharply to the window, or filling it as the player chose, F11 / Alt+Enter
// for fullscreen), the mouse, and music
// and sounds (SdlAudio), the game controller (SdlPads). Audio failures only switch the audio off; a window
// that cannot be shown on a screen is a failed start, said on stderr.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <time.h>
#include <utility>

#include "platform/Backend.h"
#include "platform/ButtonPresses.h"
#include "platform/render/FrameScaling.h"
#include "platform/KeyNames.h"
#include "platform/Platform.h"
#include "platform/system/ProgramLog.h"
#include "platform/sdl/RendererCost.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDesktop.h"
#include "platform/sdl/SdlPads.h"
#include "platform/system/WindowFitting.h"

namespace {

// Milliseconds of the monotonic clock (<chrono> does not build with the
// Shift-JIS execution character set).
long long MonotonicMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr)
        return "(none)";
    return info.name;
}

// The game's code of an SDL key (platform/KeyNames.h), or KEY_NONE.
int GameKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KEY_RETURN;
    default: return KEY_NONE;
    }
}

class SdlBackend : public Backend {
public:
    SdlBackend() : start_(MonotonicMilliseconds()) {}
    ~SdlBackend() override { Close(); }

    bool Open(const std::string& captionUtf8, const WindowPlacement& window) override;
    void Close() override;
    WindowPlacement ClosedWindow() const override { return closedWindow_; }
    void SetCaption(const std::string& captionUtf8) override;
    bool Pump() override;
    void Present(const uint32_t* pixels) override;
    void Wait(int ms) override;
    void MousePosition(int& x, int& y) override;
    int MouseButtons() override;
    int TakeKeyPress() override;
    void SetTextInput(bool on) override;
    std::string TakeText() override;
    bool TakePadEvent(PadEvent& event) override { return pads_.Take(event); }
    void SetPadMapping(const std::string& mapping) override { padMapping_ = mapping; }
    PadLabels PadButtonLabels() override { return pads_.Labels(); }
    int ClockMilliseconds() override;
    void IdleUntil(int clock) override;
    long long CurrentSeconds() override { return static_cast<long long>(std::time(nullptr)); }
    void PlayMusic(const std::string& path, bool loop) override { audio_.PlayMusic(path, loop); }
    void StopMusic() override { audio_.StopMusic(); }
    void SetMusicVolume(int volume) override { audio_.SetMusicVolume(volume); }
    int LoadSound(const std::string& path) override { return audio_.LoadSound(path); }
    void PlaySound(int sound, bool loop) override { audio_.PlaySound(sound, loop); }
    void StopSound(int sound) override { audio_.StopSound(sound); }
    void DeleteSound(int sound) override { audio_.DeleteSound(sound); }
    void SetSoundVolume(int sound, int volume) override { audio_.SetSoundVolume(sound, volume); }
    bool Fullscreen() override { return fullscreen_; }
    void SetFullscreen(bool on) override {
        if (on != fullscreen_) ToggleFullscreen();
    }
    int LargestWindowScale() override;
    int WindowScale() override;
    void SetWindowScale(int scale) override;
    bool WindowFills() override { return scale_ == FrameScale::Fill; }
    void SetWindowFill() override;

private:
    void CreateWindowAndRenderer(const std::string& captionUtf8, const WindowPlacement& window);
    void HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    FrameBorders Borders();
    WindowPlacement WindowedPlacement();
    bool FitToFrame();
    void FitToDisplay(const WindowPlacement& wanted);
    void RememberPlacement();
    FrameRect FramePlace();
    SDL_Texture* StepTexture(int factor);
    void DrawFrame();
    void PaceFrame();

    long long start_;  // the clock's zero
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // The frame at a whole factor, scaled down smoothly from there to a size
    // between whole factors (SharpStepFactor); null until one is needed.
    SDL_Texture* step_ = nullptr;
    int stepFactor_ = 0;
    bool videoUp_ = false;
    bool closed_ = false;
    bool awaitingFrame_ = false;  // fitted to the display again once framed

    // Where the window opened, fitted to its display.
    WindowPlacement opened_;
    // Where it was when it closed (until then, where it was asked to open).
    WindowPlacement closedWindow_;
    // Fullscreen toggling restores the window's place and size afterwards
    // (savedX_ and savedY_ are the client area's); `windowed_` is what is
    // remembered of the window meanwhile, its frame's place among it.
    bool fullscreen_ = false;
    bool wasMaximized_ = false;
    int savedX_ = 0, savedY_ = 0, savedW_ = FrameWidth(), savedH_ = FrameHeight();
    WindowPlacement windowed_;
    FrameBorders windowedBorders_;
    FrameScale scale_ = FrameScale::Unchosen;  // as the player chose

    // Mouse in window coordinates; a quick click between two reads counts.
    int mouseX_ = -1, mouseY_ = -1;
    ButtonPresses buttons_;
    std::deque<int> keys_;  // pressed, not yet taken
    bool textInput_ = false;
    std::deque<std::string> texts_;  // typed while text input is on, not yet taken

    // Our own pacing where vsync does not wait.
    uint64_t nextFrame_ = 0;

    SdlAudio audio_;
    SdlPads pads_;
    std::string padMapping_;  // the player's line for SDL's pad database
};

bool SdlBackend::Open(const std::string& captionUtf8, const WindowPlacement& window) {
    if (videoUp_) return true;
    closedWindow_ = window;
    // Without a display SDL falls back to drivers that show nothing; that is
    // only right when someone asked for one (tests ask for "dummy").
    const bool driverChosen = !IsEmpty(SDL_GetHint(SDL_HINT_VIDEODRIVER));
    if (!driverChosen && IsEmpty(std::getenv("DISPLAY")) && IsEmpty(std::getenv("WAYLAND_DISPLAY"))) {
        LogWarning("no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogWarning(std::string("cannot open the display: ") + SDL_GetError());
        return false;
    }
    videoUp_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        LogWarning("no display to show the window on (none could be opened)");
        Close();
        return false;
    }
    closed_ = false;
    scale_ = window.scale;
    CreateWindowAndRenderer(captionUtf8, window);
    if (renderer_ != nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, FrameWidth(), FrameHeight());
    }
    if (texture_ == nullptr) {
        LogWarning(std::string("cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    // Where the system knows the frame before the window shows (Windows), the
    // window shows in its place at once.
    if (!opened_.maximized) FitToFrame();
    SDL_ShowWindow(window_);
    if (opened_.maximized) SDL_MaximizeWindow(window_);
    else awaitingFrame_ = !FitToFrame();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    audio_.Open();
    pads_.Open(padMapping_);
    if (opened_.fullscreen) {
        ToggleFullscreen();
        // Whatever the window manager has done with the window by now, it
        // was asked to open here.
        windowed_ = opened_;
        wasMaximized_ = opened_.maximized;
    }
    return true;
}

// The window, hidden until its renderer is chosen. A graphics card draws the
// frame; where the first renderer SDL offers costs the processor more to show
// it than SDL's software renderer (an OpenGL or Direct3D that itself runs on
// the processor), the software renderer draws it: the first is timed at a
// few presents, and when it is costly the software one too
// (platform/sdl/RendererCost.h). A renderer the player chose with
// SDL_RENDER_DRIVER is kept.
void SdlBackend::CreateWindowAndRenderer(const std::string& captionUtf8,
                                         const WindowPlacement& window) {
    opened_ = OpeningPlacement(window);
    auto makeWindow = [&](bool software) {
        if (renderer_ != nullptr) SDL_DestroyRenderer(std::exchange(renderer_, nullptr));
        if (window_ != nullptr) SDL_DestroyWindow(std::exchange(window_, nullptr));
        // The software renderer draws into the window's own surface, never
        // into one that OpenGL or Direct3D would show.
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const int x = opened_.placed ? opened_.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        const int y = opened_.placed ? opened_.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        window_ = SDL_CreateWindow(captionUtf8.c_str(), x, y, opened_.width, opened_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) return;
        SetGameIcon(window_);
        SDL_SetWindowMinimumSize(window_, FrameWidth() / 4, FrameHeight() / 4);
        renderer_ = software ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE)
                             : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED |
                                                                   SDL_RENDERER_PRESENTVSYNC);
    };
    makeWindow(false);
    if (window_ == nullptr) return;
    if (renderer_ == nullptr) {
        makeWindow(true);
        return;
    }
    const std::string first = RendererName(renderer_);
    if (!IsEmpty(SDL_GetHint(SDL_HINT_RENDER_DRIVER))) {
        LogNote("window: the renderer " + first + ", as SDL_RENDER_DRIVER asks");
        return;
    }
    const long long accelerated = PresentCostMicroseconds(renderer_);
    std::string note = "window: the renderer " + first + " takes " + std::to_string(accelerated) +
                       " us of processor time a present";
    if (accelerated > kCostlyPresentMicroseconds) {
        makeWindow(true);
        const long long software = renderer_ != nullptr ? PresentCostMicroseconds(renderer_) : -1;
        note += ", the software renderer " + std::to_string(software) + " us";
        if (!SoftwareIsCheaper(accelerated, software)) makeWindow(false);
    }
    LogNote(note + "; drawn by " + RendererName(renderer_));
}

// Tears down once per Open: the first thing it does is to mark the video
// down, so a second call, even one from inside the first (a library that
// ends the process while the window closes), finds nothing left to do.
void SdlBackend::Close() {
    if (!videoUp_) return;
    videoUp_ = false;
    audio_.Close();
    pads_.Close();
    RememberPlacement();
    if (step_ != nullptr) SDL_DestroyTexture(std::exchange(step_, nullptr));
    stepFactor_ = 0;
    SDL_Texture* texture = std::exchange(texture_, nullptr);
    SDL_Renderer* renderer = std::exchange(renderer_, nullptr);
    SDL_Window* window = std::exchange(window_, nullptr);
    fullscreen_ = false;
    awaitingFrame_ = false;
    buttons_ = ButtonPresses{};
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::SetCaption(const std::string& captionUtf8) {
    if (window_ != nullptr) SDL_SetWindowTitle(window_, captionUtf8.c_str());
}

// --- window and frames ----------------------------------------------------

void SdlBackend::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    texts_.clear();
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

std::string SdlBackend::TakeText() {
    if (texts_.empty()) return "";
    std::string text = std::move(texts_.front());
    texts_.pop_front();
    return text;
}

int SdlBackend::TakeKeyPress() {
    if (keys_.empty()) return KEY_NONE;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

bool SdlBackend::Pump() {
    buttons_.Pumped();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // The new window's frame, once the window manager has put it around the
    // window in a window, not maximised; none ever comes without a window
    // manager, and that is only a cheap look each frame.
    if (awaitingFrame_ && !fullscreen_) {
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) awaitingFrame_ = false;
        else awaitingFrame_ = !FitToFrame();
    }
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
        SDL_ShowCursor(SDL_ENABLE);  // the mouse again, after the pad
        mouseX_ = event.motion.x;
        mouseY_ = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int bit = event.button.button == SDL_BUTTON_LEFT     ? MOUSE_LEFT
                  : event.button.button == SDL_BUTTON_RIGHT  ? MOUSE_RIGHT
                  : event.button.button == SDL_BUTTON_MIDDLE ? MOUSE_MIDDLE
                                                             : 0;
        mouseX_ = event.button.x;
        mouseY_ = event.button.y;
        if (event.type == SDL_MOUSEBUTTONDOWN) buttons_.Press(bit);
        else buttons_.Release(bit);
        break;
    }
    case SDL_KEYDOWN: {
        if (event.key.repeat) break;
        SDL_Keycode key = event.key.keysym.sym;
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
            ToggleFullscreen();
        else if ((event.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) == 0 &&
                 GameKey(key) != KEY_NONE)
            keys_.push_back(GameKey(key));
        else if (textInput_ && key == SDLK_BACKSPACE)
            keys_.push_back(KEY_BACKSPACE);
        break;
    }
    case SDL_TEXTINPUT:
        if (textInput_) texts_.push_back(event.text.text);
        break;
    default:
        // The pointer hides while the pad is played with.
        if (pads_.Handle(event) && pads_.TakeUse()) SDL_ShowCursor(SDL_DISABLE);
        break;
    }
}

void SdlBackend::ToggleFullscreen() {
    if (window_ == nullptr) return;
    if (!fullscreen_) {
        wasMaximized_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_GetWindowPosition(window_, &savedX_, &savedY_);
        SDL_GetWindowSize(window_, &savedW_, &savedH_);
        windowed_ = WindowedPlacement();
        windowedBorders_ = Borders();
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
            fullscreen_ = true;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        fullscreen_ = false;
        if (wasMaximized_) {
            SDL_MaximizeWindow(window_);
        } else {
            SDL_RestoreWindow(window_);
            SDL_SetWindowSize(window_, savedW_, savedH_);
            SDL_SetWindowPosition(window_, savedX_, savedY_);
        }
    }
    DrawFrame();
}

// The largest whole scale that fits the window's display (FitWindow's rule),
// and never less than 1x.
int SdlBackend::LargestWindowScale() {
    if (window_ == nullptr) return 0;
    DisplayArea display;
    if (!ReadDisplayArea(SDL_GetWindowDisplayIndex(window_), display)) return 1;
    const FrameBorders borders = fullscreen_ ? windowedBorders_ : Borders();
    return std::max(1, LargestFittingScale(display.usable, borders));
}

int SdlBackend::WindowScale() {
    if (window_ == nullptr) return 0;
    const WindowPlacement place = fullscreen_ ? windowed_ : WindowedPlacement();
    if (place.maximized) return 0;
    const int scale = place.width / FrameWidth();
    return place.width == scale * FrameWidth() && place.height == scale * FrameHeight() ? scale : 0;
}

// Out of fullscreen and maximised, the window at that scale, moved only as
// far as it must to stay on its screen.
void SdlBackend::SetWindowScale(int scale) {
    if (window_ == nullptr || scale < 1) return;
    scale_ = FrameScale::Whole;
    if (fullscreen_) ToggleFullscreen();
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window_);
    WindowPlacement wanted = WindowedPlacement();
    wanted.width = scale * FrameWidth();
    wanted.height = scale * FrameHeight();
    FitToDisplay(wanted);
}

// Filling from now on: in fullscreen at once, and a window (unless
// maximised) as large as its screen has room for.
void SdlBackend::SetWindowFill() {
    if (window_ == nullptr) return;
    scale_ = FrameScale::Fill;
    if (!fullscreen_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0)
        FitToDisplay(WindowedPlacement());
    else
        DrawFrame();
}

// The window, unmaximised, at the wanted size fitted to its display, moved
// only as far as it must to stay on its screen.
void SdlBackend::FitToDisplay(const WindowPlacement& wanted) {
    WindowPlacement unmaximised = wanted;
    unmaximised.maximized = false;
    const FrameBorders borders = Borders();
    const WindowPlacement fitted = FitWindow(unmaximised, DisplayAreas(), borders);
    SDL_SetWindowSize(window_, fitted.width, fitted.height);
    if (fitted.placed)
        SDL_SetWindowPosition(window_, fitted.x + borders.left, fitted.y + borders.top);
    DrawFrame();
}

// The window manager's frame around the window; all 0 while it is not known
// (or there is none, as in fullscreen).
FrameBorders SdlBackend::Borders() {
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0)
        borders = FrameBorders{};
    return borders;
}

// The window as it is now, not in fullscreen. A new window is placed by its
// frame: the frame's place is kept, or the window would open a title bar
// lower at every start. A maximised window keeps the place and size it
// opened with, to return to when it is no longer maximised.
WindowPlacement SdlBackend::WindowedPlacement() {
    WindowPlacement place = opened_;
    place.fullscreen = false;
    place.scale = scale_;
    place.maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (place.maximized) return place;
    const FrameBorders borders = Borders();
    place.placed = true;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    place.x -= borders.left;
    place.y -= borders.top;
    return place;
}

// Once the window manager has framed the new window, its frame is put where
// the window was asked to open and the window with its frame fitted to the
// display again; false while the frame is not known (a window manager frames
// a window some moments after it is shown). X11 opens a window with its frame
// at the place asked for, Windows with its inside there: either way the frame
// ends where it was when the game last closed.
bool SdlBackend::FitToFrame() {
    const FrameBorders borders = Borders();
    if (borders.top == 0 && borders.left == 0 && borders.bottom == 0 && borders.right == 0)
        return false;
    const WindowPlacement now = WindowedPlacement();
    WindowPlacement wanted = now;
    if (opened_.placed) {
        wanted.x = opened_.x;
        wanted.y = opened_.y;
    }
    const WindowPlacement fitted = FitWindow(wanted, DisplayAreas(), borders);
    if (fitted.width != now.width || fitted.height != now.height)
        SDL_SetWindowSize(window_, fitted.width, fitted.height);
    if (fitted.placed && (fitted.x != now.x || fitted.y != now.y))
        SDL_SetWindowPosition(window_, fitted.x + borders.left, fitted.y + borders.top);
    opened_.width = fitted.width;
    opened_.height = fitted.height;
    return true;
}

// The window's place and size outside fullscreen, for the next start; never
// more than fits on its display.
void SdlBackend::RememberPlacement() {
    if (window_ == nullptr) return;
    WindowPlacement place = fullscreen_ ? windowed_ : WindowedPlacement();
    const FrameBorders borders = fullscreen_ ? windowedBorders_ : Borders();
    place.fullscreen = fullscreen_;
    place.scale = scale_;
    closedWindow_ = FitWindow(place, DisplayAreas(), borders);
}

void SdlBackend::Present(const uint32_t* pixels) {
    if (texture_ == nullptr) return;
    SDL_UpdateTexture(texture_, nullptr, pixels, FrameWidth() * 4);
    DrawFrame();
    PaceFrame();
}

// Where the frame is drawn in the renderer's output, as the player chose.
FrameRect SdlBackend::FramePlace() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    return PlaceFrame(scale_, fullscreen_, outW, outH);
}

// The texture of the frame at `factor`, made once for each factor; null where
// the renderer cannot draw into a texture.
SDL_Texture* SdlBackend::StepTexture(int factor) {
    if (step_ != nullptr && stepFactor_ == factor) return step_;
    if (step_ != nullptr) SDL_DestroyTexture(std::exchange(step_, nullptr));
    stepFactor_ = factor;
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    step_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              FrameWidth() * factor, FrameHeight() * factor);
    if (step_ != nullptr) SDL_SetTextureScaleMode(step_, SDL_ScaleModeLinear);
    return step_;
}

// Shows the last frame scaled into the window, black bars around it.
void SdlBackend::DrawFrame() {
    if (renderer_ == nullptr) return;
    const FrameRect rect = FramePlace();
    SDL_Texture* shown = texture_;
    const int factor = SharpStepFactor(rect);
    if (factor > 0) {
        SDL_Texture* step = StepTexture(factor);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        if (step != nullptr && SDL_SetRenderTarget(renderer_, step) == 0) {
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            shown = step;
        }
    } else {
        SDL_SetTextureScaleMode(texture_, rect.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (rect.w > 0) {
        SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderCopy(renderer_, shown, nullptr, &target);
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
    if (nextFrame_ == 0 || now > nextFrame_ + interval * 4) nextFrame_ = now;  // fell behind
    // Sleep in whole milliseconds; the deadlines are absolute, so waking a
    // little early never adds up to a faster frame rate.
    if (now < nextFrame_) {
        uint32_t ms = static_cast<uint32_t>((nextFrame_ - now) * 1000 / frequency);
        if (ms > 0) SDL_Delay(ms);
    }
    nextFrame_ += interval;
}

void SdlBackend::Wait(int ms) {
    long long end = MonotonicMilliseconds() + ms;
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        long long left = end - MonotonicMilliseconds();
        if (left <= 0) break;
        SDL_Delay(static_cast<uint32_t>(std::clamp<long long>(left, 1, 10)));
    }
}

void SdlBackend::MousePosition(int& x, int& y) {
    x = -1;
    y = -1;
    if (window_ == nullptr || renderer_ == nullptr || mouseX_ < 0) return;
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    WindowToFrame(FramePlace(), mouseX_, mouseY_, winW, winH, outW, outH, x, y);
}

int SdlBackend::MouseButtons() {
    return buttons_.Read();
}

int SdlBackend::ClockMilliseconds() {
    return static_cast<int>(MonotonicMilliseconds() - start_);
}

// Sleeps until the millisecond the clock first reads `clock`, so a loop that
// polls the clock wakes on time without keeping a core busy. Window messages
// wait for the next pump; a rest is never longer than kLongestRest.
void SdlBackend::IdleUntil(int clock) {
    constexpr long long kLongestRest = 100;
    const long long now = MonotonicMilliseconds();
    const long long due = std::min(start_ + clock, now + kLongestRest);
    if (due <= now) return;
    timespec until;
    until.tv_sec = static_cast<time_t>(due / 1000);
    until.tv_nsec = static_cast<long>(due % 1000) * 1000000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<SdlBackend>(); }
