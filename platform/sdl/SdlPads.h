// The game controllers of the SDL window backend, through SDL's
// GameController API and its controller database: one pad is played with at
// a time, the first connected; a pad plugged in or pulled out at any time is
// taken or dropped as it happens. Its buttons and left stick come out as the
// game's pad events (platform/PadNames.h).
#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <utility>

#include "platform/PadNames.h"

class SdlPads {
public:
    ~SdlPads() { Close(); }
    // Starts SDL's controller support; `mapping` is one more line for SDL's
    // database (SDL_GameControllerAddMapping's form), "" for none. Pads there
    // already come in as SDL's device-added events. False (and no pads) when
    // SDL cannot, which is no failure of the window.
    bool Open(const std::string& mapping);
    void Close();
    // True when the event was a pad's: its game events are queued.
    bool Handle(const SDL_Event& event);
    bool Take(PadEvent& event);
    // True once after a button went down or the stick was pushed, since last
    // asked: the player has the pad in hand.
    bool TakeUse() { return std::exchange(used_, false); }
    // SDL's kind of the pad played with, SDL_CONTROLLER_TYPE_UNKNOWN for none.
    SDL_GameControllerType Type() const;
    // The labels of the pad played with, or of the last one.
    PadLabels Labels() const { return labels_; }

private:
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);

    bool open_ = false;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID id_ = -1;
    bool leftTriggerDown_ = false, rightTriggerDown_ = false;
    bool used_ = false;
    PadLabels labels_ = PAD_LABELS_XBOX;
    std::deque<PadEvent> events_;
};
