// The backend without a display: input from a replay script, a virtual clock,
// frames kept in memory, sounds accepted and never played.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Png.h"
#include "platform/Platform.h"
#include "platform/system/RegularFile.h"

// The black first frame gives LastFrame and an early Shot step pixels to read before anything is
// presented.
HeadlessBackend::HeadlessBackend(ReplayScript script)
    : script_(std::move(script)),
      lastFrame_(std::make_shared<const std::vector<uint32_t>>(FrameWidth() * FrameHeight(), 0u)) {
    // The first clock read has no earlier read to compare with: it reads 0.
    presentedSinceClockRead_ = true;
}

HeadlessBackend::~HeadlessBackend() = default;

// Opening again does not rewind the script: next_ and pendingFrames_ stay where they were.
bool HeadlessBackend::Open(const std::string& captionUtf8, const WindowPlacement& window) {
    caption_ = captionUtf8;
    window_ = window;
    closed_ = false;
    pumpsWithoutFrame_ = 0;
    // Black at the frame's size, which the program may have chosen since.
    if (lastFrame_->size() != static_cast<size_t>(FrameWidth()) * FrameHeight())
        lastFrame_ = std::make_shared<const std::vector<uint32_t>>(
            static_cast<size_t>(FrameWidth()) * FrameHeight(), 0u);
    // Runs the steps before the first Frames step, so their input is there at the first pump.
    // Without it a script would never start, as FramePresented only calls Advance when a frame
    // count runs down to 0.
    Advance();
    return true;
}

void HeadlessBackend::Close() {
    music_.clear();
    soundsLoaded_ = 0;
}

WindowPlacement HeadlessBackend::ClosedWindow() const { return window_; }

void HeadlessBackend::SetCaption(const std::string& captionUtf8) { caption_ = captionUtf8; }

// Read only when Advance finds the script used up, and it does not undo a close. For an empty
// script it must therefore be set before Open.
void HeadlessBackend::SetKeepOpenAtScriptEnd(bool keepOpen) { keepOpenAtEnd_ = keepOpen; }

// Both tests are needed: when the last step is Frames, next_ is already at the end while its
// frames are still owed.
bool HeadlessBackend::ScriptFinished() const {
    return next_ >= script_.steps.size() && pendingFrames_ == 0;
}

// Steps take effect at once until a Frames step or a close. With Move, Press, Frames 2, the first
// two happen together, the third stops the loop, and the second frame presented after that calls
// Advance again.
void HeadlessBackend::Advance() {
    while (pendingFrames_ == 0 && !closed_) {
        // The source can be asked several times in one call, since a batch without a Frames or
        // Quit step is used up at once. It has to give one of these, or an empty answer, for the
        // loop to end.
        if (next_ >= script_.steps.size() && inputSource_) {
            std::vector<ReplayStep> more = inputSource_(*this);
            if (!more.empty()) {
                script_.steps = std::move(more);  // the used-up steps are not needed again
                next_ = 0;
            }
        }
        if (next_ >= script_.steps.size()) {
            if (!keepOpenAtEnd_) closed_ = true;  // the end of the script is a quit
            return;
        }
        const ReplayStep& step = script_.steps[next_++];
        switch (step.kind) {
        case ReplayStep::Move:
            mouseX_ = step.x;
            mouseY_ = step.y;
            break;
        case ReplayStep::MoveToButton: {
            int x = 0, y = 0;
            std::string why;
            bool found = false;
            if (framesPresented_ == 0) why = "nothing is on screen before the first frame";
            else if (!buttonFinder_) why = "no button names are known here";
            else found = buttonFinder_(step.button, x, y, why);
            if (found) {
                mouseX_ = x;
                mouseY_ = y;
                break;
            }
            std::fprintf(stderr, "replay line %d: press %s: %s\n", step.line, step.button.c_str(),
                         why.c_str());
            ++failedPresses_;
            // What follows was meant for that button's screen.
            closed_ = true;
            // Puts the rest of the script out of reach, so a later Open cannot resume it and
            // ScriptFinished turns true.
            next_ = script_.steps.size();
            break;
        }
        case ReplayStep::Press: buttons_.Press(MOUSE_LEFT); break;
        case ReplayStep::Release: buttons_.Release(MOUSE_LEFT); break;
        case ReplayStep::RightPress: buttons_.Press(MOUSE_RIGHT); break;
        case ReplayStep::RightRelease: buttons_.Release(MOUSE_RIGHT); break;
        // The key code travels in step.count, and the text of a Text step in step.file.
        case ReplayStep::Key: keys_.push_back(step.count); break;
        case ReplayStep::Text:
            if (textInput_) texts_.push_back(step.file);
            break;
        case ReplayStep::Pad: pads_.push_back(step.pad); break;
        case ReplayStep::Frames: pendingFrames_ = step.count; break;
        case ReplayStep::Shot:
            // Saves the frame presented last. A failed write is counted and the script goes on,
            // unlike a failed button press.
            if (!WritePng(step.file, lastFrame_->data(), FrameWidth(), FrameHeight())) {
                std::fprintf(stderr, "replay line %d: cannot write %s\n", step.line,
                             step.file.c_str());
                ++failedShots_;
            }
            break;
        case ReplayStep::Quit:
            closed_ = true;
            next_ = script_.steps.size();
            break;
        }
    }
}

bool HeadlessBackend::Pump() {
    buttons_.Pumped();
    // Pumps are counted only while frames are owed or the window is closed, so a window kept open
    // after its script may idle for ever. A presented frame or Open resets the count; Wait does
    // not.
    if (pendingFrames_ > 0 || closed_) {
        if (++pumpsWithoutFrame_ >= stallPumps_) {
            if (pendingFrames_ > 0) {
                std::fprintf(stderr,
                             "replay: the game pumped messages %lld times without presenting a "
                             "frame while the script waited for %lld more frames\n",
                             stallPumps_, pendingFrames_);
            } else {
                std::fprintf(stderr,
                             "replay: the game pumped messages %lld times after the window was "
                             "closed without presenting a frame or shutting down\n",
                             stallPumps_);
            }
            std::fflush(stderr);
            // _Exit runs no destructors or exit handlers and need not flush streams, hence the
            // flush before it.
            std::_Exit(3);
        }
    }
    return !closed_;
}

// Null pixels keep the previous picture but still count as a frame, so the clock and the script
// move on.
void HeadlessBackend::Present(const uint32_t* pixels) {
    if (pixels != nullptr) {
        // Replaces the whole vector, so a reference taken from LastFrame should not be kept past
        // the next frame.
        lastFrame_ = std::make_shared<const std::vector<uint32_t>>(
            pixels, pixels + FrameWidth() * FrameHeight());
    }
    FramePresented();
}

// The framebuffer leaves these pixels alone from now on: no copy needed.
void HeadlessBackend::PresentShared(const std::shared_ptr<const std::vector<uint32_t>>& frame) {
    if (frame != nullptr) lastFrame_ = frame;
    FramePresented();
}

// The order matters: the picture and the frame count are in place before Advance, so a Shot step
// saves this frame and a button can be looked up after the first one. The hook runs last and can
// override the script's input.
void HeadlessBackend::FramePresented() {
    ++framesPresented_;
    clock_ += 16;
    presentedSinceClockRead_ = true;
    pumpsWithoutFrame_ = 0;
    if (pendingFrames_ > 0 && --pendingFrames_ == 0) Advance();
    if (frameHook_) frameHook_(*this);
}

// Zero and negative waits are ignored, so the clock never runs backwards.
void HeadlessBackend::Wait(int ms) {
    if (ms > 0) clock_ += ms;
}

void HeadlessBackend::SetMouse(int x, int y, int buttons) {
    mouseX_ = x;
    mouseY_ = y;
    buttons_ = ButtonPresses{};
    buttons_.held = buttons;
}

void HeadlessBackend::MousePosition(int& x, int& y) {
    x = mouseX_;
    y = mouseY_;
}

int HeadlessBackend::MouseButtons() {
    return buttons_.Read();
}

void HeadlessBackend::SetTextInput(bool on) {
    textInput_ = on;
    // Drops text not yet taken, so it cannot turn up when text input is next switched on.
    if (!on) texts_.clear();
}

std::string HeadlessBackend::TakeText() {
    if (texts_.empty()) return "";
    std::string text = std::move(texts_.front());
    texts_.pop_front();
    return text;
}

// Gives the oldest key press first, one per call; 0 means none is waiting.
int HeadlessBackend::TakeKeyPress() {
    if (keys_.empty()) return 0;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

bool HeadlessBackend::TakePadEvent(PadEvent& event) {
    if (pads_.empty()) return false;
    event = pads_.front();
    pads_.pop_front();
    return true;
}

// Wait does not count as a frame here: after a first read of 0, Wait(5) and another read give 6,
// while a presented frame and a read give 16.
int HeadlessBackend::ClockMilliseconds() {
    if (!presentedSinceClockRead_) ++clock_;  // a polling loop still makes progress
    presentedSinceClockRead_ = false;
    return clock_;
}

// The same value on every call, so whatever the game derives from it repeats from run to run.
long long HeadlessBackend::CurrentSeconds() { return script_.seed; }

void HeadlessBackend::PlayMusic(const std::string& path, bool) { music_ = path; }

void HeadlessBackend::StopMusic() { music_.clear(); }

void HeadlessBackend::SetMusicVolume(int volume) { musicVolume_ = volume; }

int HeadlessBackend::LoadSound(const std::string& path) {
    if (!IsReadableRegularFile(path)) return -1;
    // DeleteSound gives no number back, so handles keep rising until Close starts them over.
    return ++soundsLoaded_;  // handles start at 1
}

void HeadlessBackend::PlaySound(int, bool) {}

void HeadlessBackend::StopSound(int) {}

void HeadlessBackend::DeleteSound(int) {}

void HeadlessBackend::SetSoundVolume(int, int) {}

// 0 means no whole multiple fits exactly. With a 640 x 480 frame, 1280 x 960 gives 2, but 1300 x
// 960 gives 0 because 2 * 640 is not 1300.
int HeadlessBackend::WindowScale() {
    if (window_.maximized) return 0;
    const int scale = window_.width / FrameWidth();
    return window_.width == scale * FrameWidth() && window_.height == scale * FrameHeight() ? scale
                                                                                            : 0;
}

// Clears maximized as well, since WindowScale would otherwise still answer 0. Scales below 1
// change nothing, and LargestWindowScale is not enforced.
void HeadlessBackend::SetWindowScale(int scale) {
    if (scale < 1) return;
    window_.fullscreen = false;
    window_.maximized = false;
    window_.scale = FrameScale::Whole;
    window_.width = scale * FrameWidth();
    window_.height = scale * FrameHeight();
}
