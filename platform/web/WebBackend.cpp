// The browser backend: the frame (the game's 640 x 480, or the size a tool
// chose, as the canvas of its page is) on the page's canvas (scaled to fill
// the page, FillFrame), the mouse through that scaling, the game
// controller as the page reads it (platform/PadReadings), the caption as
// the name of the canvas, and music and sounds through Web Audio. The page's
// side of each operation is in page/bridge.js (Module.karsolde).
//
// The game's screen loops block; Asyncify lets every presented frame and
// every wait give the browser its turn. A screen that stands still rests
// until the player does something, and a hidden page rests altogether, its
// clock stopped.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/ButtonPresses.h"
#include "platform/render/FrameScaling.h"
#include "platform/KeyNames.h"
#include "platform/PadReadings.h"
#include "platform/system/MessageBox.h"
#include "platform/Platform.h"

// --- the page's side ------------------------------------------------------

// clang-format off
EM_JS(void, PageSetCaption, (const char* text), { Module.karsolde.setCaption(UTF8ToString(text)); });
EM_JS(void, PageShowFrame, (const uint32_t* rgba), { Module.karsolde.showFrame(rgba); });
// The stage's size in CSS pixels and in device pixels.
EM_JS(void, PageStageSize, (int* size), { Module.karsolde.stageSize(size); });
EM_JS(void, PagePlaceFrame, (int x, int y, int w, int h, int sharp), {
    Module.karsolde.placeFrame(x, y, w, h, sharp);
});
// The mouse in stage CSS pixels (-1 when it never came over the stage), the
// buttons held, the buttons pressed since the last call, and the count of
// the player's inputs so far; framed: a frame was presented since the last
// call (a tap's steps are a frame each).
EM_JS(void, PageTakeMouse, (int* mouse, int framed), { Module.karsolde.takeMouse(mouse, framed != 0); });
EM_JS(void, PageTakeKey, (char* name, int size), { Module.karsolde.takeKey(name, size); });
// Typed text for a tool's text field: on or off, and the earliest text not
// yet taken (UTF-8 into the buffer with a closing 0; '' when none).
EM_JS(void, PageTextInput, (int on), { Module.karsolde.textInput(on != 0); });
EM_JS(void, PageTakeText, (char* text, int size), { Module.karsolde.takeText(text, size); });
// The game's names of its pad buttons (code 1 first, spaces between) and its
// thresholds, for the page's look at the pads (page/pad.js).
EM_JS(void, PageUsePad, (const char* names, int stickOn, int stickOff, int triggerDown, int triggerUp), {
    Module.karsolde.usePad(UTF8ToString(names).split(' '), [stickOn, stickOff, triggerDown, triggerUp]);
});
// The pad as it stands: connected, which pad, the buttons held and pressed
// since the last call, the stick's x and y, the triggers, PlayStation labels.
EM_JS(void, PageTakePad, (int* pad), { Module.karsolde.takePad(pad); });
// Milliseconds of the page's clock, which stands still while the page is hidden.
EM_JS(double, PageClock, (), { return Module.karsolde.clock(); });
// Gives the browser its turn for `ms` of the page's clock (at least one turn),
// and longer while the page is hidden. untilInput: over as soon as the count
// of inputs is no longer `inputsSeen`.
EM_ASYNC_JS(void, PageRest, (double ms, int untilInput, int inputsSeen), {
    await Module.karsolde.rest(ms, untilInput != 0, inputsSeen);
});
// Gives the browser its turn until the display's next refresh for a new
// frame (and longer while the page is hidden).
EM_ASYNC_JS(void, PageNextFrame, (), { await Module.karsolde.nextFrame(); });
EM_JS(double, PageSeed, (), { return Module.karsolde.seed(); });
// Whether the data file `path` may be on its way still (in a package not yet
// in), and the browser's turn until it is in when it is one of that
// package's (or the package will not come).
EM_JS(int, PageFileComing, (const char* path), { return Module.karsolde.fileComing(UTF8ToString(path)) ? 1 : 0; });
EM_ASYNC_JS(void, PageAwaitFile, (const char* path), { await Module.karsolde.awaitFile(UTF8ToString(path)); });
EM_JS(void, PagePlayMusic, (const char* path, int loop), {
    Module.karsolde.playMusic(UTF8ToString(path), loop != 0);
});
EM_JS(void, PageStopMusic, (), { Module.karsolde.stopMusic(); });
EM_JS(void, PageMusicVolume, (int volume), { Module.karsolde.musicVolume(volume); });
EM_JS(int, PageLoadSound, (const char* path), { return Module.karsolde.loadSound(UTF8ToString(path)); });
EM_JS(void, PagePlaySound, (int sound, int loop), { Module.karsolde.playSound(sound, loop != 0); });
EM_JS(void, PageStopSound, (int sound), { Module.karsolde.stopSound(sound); });
EM_JS(void, PageDeleteSound, (int sound), { Module.karsolde.deleteSound(sound); });
EM_JS(void, PageShowError, (const char* text), { Module.karsolde.showError(UTF8ToString(text)); });
EM_JS(void, PageSoundVolume, (int sound, int volume), { Module.karsolde.soundVolume(sound, volume); });
// The Guide as the player set it, read by index.html at the next start.
EM_JS(void, PageKeepGuide, (int on), {
    try { localStorage.setItem('karsolde-guide', on ? 'on' : 'off'); } catch (e) {}
});
// clang-format on

namespace {

// 0x00RRGGBB pixels as the canvas takes them, R, G, B, A in memory order
// (WebAssembly is little-endian), two pixels at a time, in the same pass
// that compares them with the pixels on the canvas: whether any differs.
bool ToRgbaComparing(const uint32_t* pixels, const uint32_t* shown, uint32_t* rgba, size_t count) {
    constexpr uint64_t kAlpha = 0xFF000000FF000000u, kGreen = 0x0000FF000000FF00u, kByte = 0x000000FF000000FFu;
    uint64_t differ = 0;
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t p, s;
        std::memcpy(&p, pixels + i, sizeof p);
        std::memcpy(&s, shown + i, sizeof s);
        differ |= p ^ s;
        const uint64_t out = kAlpha | (p & kGreen) | (p & kByte) << 16 | (p >> 16 & kByte);
        std::memcpy(rgba + i, &out, sizeof out);
    }
    for (; i < count; ++i) {
        const uint32_t p = pixels[i];
        differ |= p ^ shown[i];
        rgba[i] = 0xFF000000u | (p & 0x0000FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
    }
    return differ != 0;
}

constexpr double kFrameMilliseconds = 1000.0 / 60;
constexpr double kLongestWithoutYield = 100;
// A screen whose frame stayed the same this many frames, with no input and
// nothing asked of the clock or the audio meanwhile, rests until the next
// input; it still looks again after kLongestRest.
constexpr int kStillFramesBeforeRest = 3;
constexpr double kLongestRest = 1000;

class WebBackend : public Backend {
public:
    bool Open(const std::string& captionUtf8, const WindowPlacement& window) override {
        window_ = window;
        start_ = PageClock();
        rgba_.assign(size_t(FrameWidth()) * FrameHeight(), 0);
        SetCaption(captionUtf8);
        Layout();
        std::string names;
        for (int button = PAD_NONE + 1; button < PAD_BUTTON_END; ++button)
            names += (names.empty() ? "" : " ") + PadButtonName(button);
        PageUsePad(names.c_str(), kPadStickOn, kPadStickOff, kPadTriggerDown, kPadTriggerUp);
        return true;
    }
    void Close() override { PageStopMusic(); }
    // The page is the window: nothing the player does moves it.
    WindowPlacement ClosedWindow() const override { return window_; }
    void SetCaption(const std::string& captionUtf8) override {
        busy_ = true;
        PageSetCaption(captionUtf8.c_str());
    }

    bool Pump() override {
        TakePad();
        int mouse[5];
        PageTakeMouse(mouse, presentedSincePump_ ? 1 : 0);
        presentedSincePump_ = false;
        mouseX_ = mouse[0];
        mouseY_ = mouse[1];
        buttons_.held = mouse[2];
        buttons_.pressed |= mouse[3];
        inputs_ = mouse[4];
        buttons_.Pumped();
        Layout();
        // A loop that polls the clock between its frames (the battle) still
        // lets the page run when it has not presented for a while.
        if (PageClock() - lastYield_ > kLongestWithoutYield) Yield(0);
        return true;  // a page is never closed from inside
    }
    bool CanQuit() const override { return false; }

    // Only a frame that differs from the one on the canvas is drawn again.
    void Present(const uint32_t* pixels) override {
        PresentShared(std::make_shared<const std::vector<uint32_t>>(
            pixels, pixels + size_t(FrameWidth()) * FrameHeight()));
    }
    // The frame on the canvas is kept as the framebuffer hands it over: no
    // copy of it is made to compare the next one with.
    void PresentShared(const std::shared_ptr<const std::vector<uint32_t>>& frame) override {
        presentedSincePump_ = true;
        const uint32_t* before = shown_ != nullptr ? shown_->data() : frame->data();
        const bool same = shown_ == frame ||
                          (!ToRgbaComparing(frame->data(), before, rgba_.data(), frame->size()) && shown_ != nullptr);
        if (!same) {
            shown_ = frame;
            PageShowFrame(rgba_.data());
        }
        frameStill_ = same;
        const bool still = same && !busy_ && inputs_ == inputsLastFrame_;
        stillFrames_ = still ? stillFrames_ + 1 : 0;
        inputsLastFrame_ = inputs_;
        busy_ = false;
        if (stillFrames_ >= kStillFramesBeforeRest) RestUntilInput();
        else PaceFrame(!same);
    }

    void Wait(int ms) override {
        busy_ = true;
        if (ms > 0) Yield(ms);
        nextFrame_ = 0;
    }

    void MousePosition(int& x, int& y) override {
        x = y = -1;
        if (mouseX_ < 0) return;
        WindowToFrame(frame_, mouseX_, mouseY_, stage_[0], stage_[1], stage_[2], stage_[3], x, y);
    }

    int MouseButtons() override { return buttons_.Read(); }

    int TakeKeyPress() override {
        char name[16];
        PageTakeKey(name, sizeof name);
        return KeyFromName(name);
    }

    void SetTextInput(bool on) override { PageTextInput(on ? 1 : 0); }
    std::string TakeText() override {
        char text[64];
        PageTakeText(text, sizeof text);
        return text;
    }

    bool TakePadEvent(PadEvent& event) override {
        if (padEvents_.empty()) return false;
        event = padEvents_.front();
        padEvents_.pop_front();
        return true;
    }
    PadLabels PadButtonLabels() override { return padLabels_; }

    int ClockMilliseconds() override {
        busy_ = true;
        return int(PageClock() - start_);
    }

    // The page runs meanwhile, for at most a little while at once.
    void IdleUntil(int clock) override {
        busy_ = true;
        const double wait = std::min(start_ + clock - PageClock(), kLongestWithoutYield);
        if (wait > 0) Yield(wait);
    }

    // A loop whose frame on the canvas stood still over its last frame, with
    // no input since, rests until its next change or the next input.
    bool IdleUntilChange(int due, int change) override {
        const bool still = frameStill_ && inputs_ == inputsLastFrame_;
        if (!still || change <= due) {
            IdleUntil(due);
            return false;
        }
        busy_ = true;
        const double wait = std::min(start_ + double(change) - PageClock(), kLongestRest);
        PageRest(std::max(0.0, wait), 1, inputs_);
        lastYield_ = PageClock();
        nextFrame_ = 0;
        return true;
    }

    // A page opened with ?seed=N reads N, as a replay script's seed: the
    // browser test plays the same game as the headless one.
    long long CurrentSeconds() override {
        busy_ = true;
        double seed = PageSeed();
        return seed >= 0 ? (long long)seed : (long long)std::time(nullptr);
    }

    // Sound is output as much as the frame: a pass that changes it is no
    // still frame (the ending fades its song out on a black screen).
    void PlayMusic(const std::string& path, bool loop) override {
        busy_ = true;
        PagePlayMusic(path.c_str(), loop);
    }
    void StopMusic() override {
        busy_ = true;
        PageStopMusic();
    }
    void SetMusicVolume(int volume) override {
        busy_ = true;
        PageMusicVolume(volume);
    }
    void AwaitDataFile(const std::string& path) override {
        if (PageFileComing(path.c_str())) PageAwaitFile(path.c_str());
    }
    int LoadSound(const std::string& path) override {
        busy_ = true;
        return PageLoadSound(path.c_str());
    }
    void PlaySound(int sound, bool loop) override {
        busy_ = true;
        PagePlaySound(sound, loop);
    }
    void StopSound(int sound) override {
        busy_ = true;
        PageStopSound(sound);
    }
    void DeleteSound(int sound) override {
        busy_ = true;
        PageDeleteSound(sound);
    }
    void KeepSettings(const PlayerSettings& settings) override { PageKeepGuide(settings.guide ? 1 : 0); }
    void SetSoundVolume(int sound, int volume) override {
        busy_ = true;
        PageSoundVolume(sound, volume);
    }

private:
    // The pad's changes since the last pump, as the game's pad events.
    void TakePad() {
        int pad[10];
        PageTakePad(pad);
        PadReading reading;
        reading.connected = pad[0] != 0;
        reading.pad = pad[1];
        reading.held = unsigned(pad[2]);
        reading.pressed = unsigned(pad[3]);
        std::copy(pad + 4, pad + 6, reading.axes);
        std::copy(pad + 6, pad + 8, reading.triggers);
        if (reading.connected) padLabels_ = pad[8] != 0 ? PAD_LABELS_PLAYSTATION : PAD_LABELS_XBOX;
        padReadings_.Read(reading, padEvents_);
    }

    // Places the canvas in the stage when the stage's size changed.
    void Layout() {
        int size[4];
        PageStageSize(size);
        if (std::equal(size, size + 4, stage_)) return;
        std::copy(size, size + 4, stage_);
        frame_ = FillFrame(stage_[2], stage_[3]);
        PagePlaceFrame(frame_.x, frame_.y, frame_.w, frame_.h, frame_.sharp);
    }

    // A new frame waits for the display's next refresh (at most sixty a
    // second), so the display shows every one of them. The same frame again
    // asks the browser to draw nothing: it waits for the next of sixty
    // deadlines a second instead, counted from the last refresh.
    void PaceFrame(bool shown) {
        double now = PageClock();
        if (shown) {
            PageNextFrame();
            now = nextFrame_ = PageClock();
        }
        if (nextFrame_ == 0 || now > nextFrame_ + 4 * kFrameMilliseconds) nextFrame_ = now;
        nextFrame_ += kFrameMilliseconds;
        if (!shown) Yield(std::max(0.0, nextFrame_ - now));
        lastYield_ = PageClock();
    }

    // A still screen waits for the player; the next frame starts the pace
    // afresh.
    void RestUntilInput() {
        PageRest(kLongestRest, 1, inputs_);
        lastYield_ = PageClock();
        nextFrame_ = 0;
    }

    // Gives the browser its turn (events, drawing) for at least `ms`.
    void Yield(double ms) {
        PageRest(ms, 0, inputs_);
        lastYield_ = PageClock();
    }

    double start_ = 0;
    WindowPlacement window_;  // as it was opened
    double nextFrame_ = 0;  // the deadline of the next frame, 0 when none
    double lastYield_ = 0;
    std::shared_ptr<const std::vector<uint32_t>> shown_;  // the frame on the canvas
    std::vector<uint32_t> rgba_;  // the same as the canvas takes it: R, G, B, A bytes
    int stage_[4] = {-1, -1, -1, -1};  // CSS width, height; device width, height
    FrameRect frame_;                  // the frame's place in the stage
    int mouseX_ = -1, mouseY_ = -1;
    ButtonPresses buttons_;
    PadReadings padReadings_;
    std::deque<PadEvent> padEvents_;
    PadLabels padLabels_ = PAD_LABELS_XBOX;  // of the pad played with, or of the last
    int inputs_ = 0;           // the page's count of inputs at the last pump
    int inputsLastFrame_ = 0;  // the same at the frame before
    bool busy_ = false;        // the game asked for the clock or the audio since the last frame
    int stillFrames_ = 0;      // frames in a row the same, with nothing else going on
    bool frameStill_ = false;  // the last frame was the same as the one before
    bool presentedSincePump_ = true;
};

}  // namespace

// The program's window in a browser is the page.
std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<WebBackend>(); }

// A failure that stops the game before it starts shows in the page's bar.
void ShowStartupError(const char* textUtf8) { PageShowError(textUtf8); }
// The page has no command line: nothing asks for a note.
void ShowStartupNote(const char*) {}
