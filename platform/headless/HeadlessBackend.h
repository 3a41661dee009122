// The headless backend: no display and no sound card. Input comes from a
// replay script (or from a test directly), the clock is virtual and frames
// stay in memory. Game code cannot tell it from the window backend.
//
// The script (platform/headless/ReplayScript.h) gives the input; the end of the
// script is a quit.
//
// Time: the virtual clock starts at 0; every presented frame advances it by
// 16 ms, WaitMilliseconds(ms) by ms, and a clock read with no frame presented
// since the previous clock read by 1 ms.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/ButtonPresses.h"
#include "platform/system/PlayerSettings.h"
#include "platform/headless/ReplayScript.h"

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(ReplayScript script);
    ~HeadlessBackend() override;

    bool Open(const std::string& captionUtf8, const WindowPlacement& window) override;
    void Close() override;
    WindowPlacement ClosedWindow() const override;
    void SetCaption(const std::string& captionUtf8) override;
    bool Pump() override;
    void Present(const uint32_t* pixels) override;
    void PresentShared(const std::shared_ptr<const std::vector<uint32_t>>& frame) override;
    void Wait(int ms) override;
    void MousePosition(int& x, int& y) override;
    int MouseButtons() override;
    int TakeKeyPress() override;
    void SetTextInput(bool on) override;
    std::string TakeText() override;
    bool TakePadEvent(PadEvent& event) override;
    int ClockMilliseconds() override;
    long long CurrentSeconds() override;
    void PlayMusic(const std::string& path, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(int volume) override;
    int LoadSound(const std::string& path) override;
    void PlaySound(int sound, bool loop) override;
    void StopSound(int sound) override;
    void DeleteSound(int sound) override;
    void SetSoundVolume(int sound, int volume) override;
    // A pretend screen with room for three times 640 x 480; the window's
    // changes show in ClosedWindow.
    bool Fullscreen() override { return window_.fullscreen; }
    void SetFullscreen(bool on) override { window_.fullscreen = on; }
    int LargestWindowScale() override { return 3; }
    int WindowScale() override;
    void SetWindowScale(int scale) override;
    bool WindowFills() override { return window_.scale == FrameScale::Fill; }
    void SetWindowFill() override { window_.scale = FrameScale::Fill; }
    // A script's "guide on" turns the Guide on.
    void OwnSettings(PlayerSettings& settings) const override {
        if (script_.guide) settings.guide = true;
    }
    // The music volume the game set last, 0..255.
    int MusicVolume() const { return musicVolume_; }

    // For tests and tools.
    const std::string& Caption() const { return caption_; }
    const std::vector<uint32_t>& LastFrame() const { return *lastFrame_; }
    long long FramesPresented() const { return framesPresented_; }
    const std::string& MusicPlaying() const { return music_; }  // "" when stopped
    bool ScriptFinished() const;
    // How many of the script's shots could not be written (each told on
    // standard error): a replay with one is a failed replay.
    int FailedShots() const { return failedShots_; }
    // Where a named button stands (the script's "press SCREEN.BUTTON"), asked
    // when the script comes to it: true with its middle in x and y, or false
    // with why it is not on screen. Without a finder no name is known.
    using ButtonFinder =
        std::function<bool(const std::string& name, int& x, int& y, std::string& why)>;
    void SetButtonFinder(ButtonFinder finder) { buttonFinder_ = std::move(finder); }
    // How many of the script's named buttons were not on screen (told on
    // standard error; before the first frame nothing is): the first one ends
    // the script there, as a quit, and fails the replay.
    int FailedPresses() const { return failedPresses_; }
    // Called after every presented frame, after the script has advanced:
    // lets a test change the input frame by frame.
    void SetFrameHook(std::function<void(HeadlessBackend&)> hook) { frameHook_ = std::move(hook); }
    // The mouse as it stands from now on; no earlier press is remembered.
    void SetMouse(int x, int y, int buttons);
    // A key press (platform/KeyNames.h) the game takes after the next pump.
    void PressKey(int key) { keys_.push_back(key); }
    // A pad event the game takes after the next pump.
    void PushPadEvent(const PadEvent& event) { pads_.push_back(event); }
    void CloseWindow() { closed_ = true; }
    // A stand-in for the page, which the game cannot close (tests).
    bool CanQuit() const override { return canQuit_; }
    void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }
    // True: the window stays open when the script runs out (tests that drive
    // the input themselves); false (the default): the end is a quit.
    void SetKeepOpenAtScriptEnd(bool keepOpen);
    // A game that pumps this many messages in a row without presenting a
    // frame, while the script waits for frames or after the window closed,
    // is stuck: the replay ends with exit status 3 instead of never ending.
    void SetStallLimit(long long pumps) { stallPumps_ = pumps; }
    // Asked for more commands whenever the script is used up (a player that
    // decides as the game goes); its commands run next, and an empty answer
    // ends the script as usual.
    void SetInputSource(std::function<std::vector<ReplayStep>(HeadlessBackend&)> source) {
        inputSource_ = std::move(source);
    }

private:
    void Advance();  // runs script commands until one waits for frames
    void FramePresented();

    ReplayScript script_;
    size_t next_ = 0;
    long long pendingFrames_ = 0;
    bool closed_ = false;
    std::string caption_;
    std::shared_ptr<const std::vector<uint32_t>> lastFrame_;  // kept, never written
    long long framesPresented_ = 0;
    int failedShots_ = 0;
    int failedPresses_ = 0;
    ButtonFinder buttonFinder_;
    long long pumpsWithoutFrame_ = 0;
    long long stallPumps_ = 1000000;
    WindowPlacement window_;  // as it was opened, or as the game set it since
    int clock_ = 0;
    bool presentedSinceClockRead_ = false;
    int mouseX_ = 0, mouseY_ = 0;
    ButtonPresses buttons_;
    std::deque<int> keys_;  // pressed, not yet taken
    bool textInput_ = false;
    std::deque<std::string> texts_;  // typed while text input is on, not yet taken
    std::deque<PadEvent> pads_;  // not yet taken
    std::string music_;
    int soundsLoaded_ = 0;  // handles given out since the last Close
    int musicVolume_ = 255;
    std::function<void(HeadlessBackend&)> frameHook_;
    bool keepOpenAtEnd_ = false;
    bool canQuit_ = true;
    std::function<std::vector<ReplayStep>(HeadlessBackend&)> inputSource_;
};
