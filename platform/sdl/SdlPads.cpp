/*
 * Turns SDL's controller events into the game's own pad events, for one pad at a time. Open starts
 * SDL's controller support but opens no pad: that happens when Handle gets SDL's added event,
 * which also comes for pads already plugged in. Handle queues what the current pad does, and Take
 * hands the queue out in order. The instance id in `id_` decides whose events count.
 */
#include "platform/sdl/SdlPads.h"

#include <cstdio>

#include "platform/PadReadings.h"

namespace {

// The game's code of an SDL controller button, PAD_NONE for the others.
int GameButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PAD_A;
    case SDL_CONTROLLER_BUTTON_B: return PAD_B;
    case SDL_CONTROLLER_BUTTON_X: return PAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return PAD_Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_START: return PAD_START;
    case SDL_CONTROLLER_BUTTON_BACK: return PAD_BACK;
    default: return PAD_NONE;
    }
}

}  // namespace

bool SdlPads::Open(const std::string& mapping) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    open_ = true;
    // A refused mapping is only reported; pads still work with the mappings SDL already has.
    if (!mapping.empty() && SDL_GameControllerAddMapping(mapping.c_str()) < 0)
        std::fprintf(stderr, "karsolde: the pad mapping in the settings is not used: %s\n",
                     SDL_GetError());
    return true;
}

void SdlPads::Close() {
    if (!open_) return;
    open_ = false;
    // The pad is closed while its subsystem is still up. Events not yet taken are dropped, and no
    // Removed event is queued.
    if (pad_ != nullptr) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    id_ = -1;
    leftTriggerDown_ = rightTriggerDown_ = false;
    events_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameControllerType SdlPads::Type() const {
    return pad_ != nullptr ? SDL_GameControllerGetType(pad_) : SDL_CONTROLLER_TYPE_UNKNOWN;
}

void SdlPads::Add(int deviceIndex) {
    // The first pad stays in use; a further one is ignored until Remove looks for a replacement.
    if (pad_ != nullptr || !SDL_IsGameController(deviceIndex)) return;
    pad_ = SDL_GameControllerOpen(deviceIndex);
    if (pad_ == nullptr) return;
    // SDL names a device by index when it is added but by instance id in all later events, so the
    // id is kept for comparing.
    id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    switch (SDL_GameControllerGetType(pad_)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: labels_ = PAD_LABELS_PLAYSTATION; break;
    default: labels_ = PAD_LABELS_XBOX; break;
    }
    events_.push_back({PadEvent::Connected, PAD_NONE, 0});
}

// The pad played with is gone: another one still there takes its place.
void SdlPads::Remove(SDL_JoystickID id) {
    if (pad_ == nullptr || id != id_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    id_ = -1;
    // Held triggers are forgotten without a ButtonUp; the reader gets only the Removed event.
    leftTriggerDown_ = rightTriggerDown_ = false;
    events_.push_back({PadEvent::Removed, PAD_NONE, 0});
    // Stops at the first pad that opens, whose Connected event then follows the Removed one.
    for (int index = 0; index < SDL_NumJoysticks() && pad_ == nullptr; ++index) Add(index);
}

bool SdlPads::Handle(const SDL_Event& event) {
    if (!open_) return false;
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int button = GameButton(event.cbutton.button);
        // Another pad's buttons, and those the game has no code for, are consumed without an event
        // and do not count as use.
        if (event.cbutton.which != id_ || button == PAD_NONE) return true;
        used_ = used_ || event.type == SDL_CONTROLLERBUTTONDOWN;
        events_.push_back({event.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::ButtonDown
                                                                  : PadEvent::ButtonUp,
                           button, 0});
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (event.caxis.which != id_) return true;
        const int value = event.caxis.value;
        // Only a deflection of at least kPadTriggerDown counts as use, so a stick resting slightly
        // off centre does not. This covers every axis, even the right stick, which queues nothing.
        used_ = used_ || value >= kPadTriggerDown || value <= -kPadTriggerDown;
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            events_.push_back({PadEvent::Axis, PAD_AXIS_LEFT_X, value});
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            events_.push_back({PadEvent::Axis, PAD_AXIS_LEFT_Y, value});
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const bool left = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            bool& down = left ? leftTriggerDown_ : rightTriggerDown_;
            // A trigger acts as a button: its new state is worked out from the reading and the
            // state before, and an event is queued only on a change. Further readings that leave
            // it down add nothing.
            const bool now = PadTriggerDown(down, value);
            if (now != down) {
                down = now;
                events_.push_back({now ? PadEvent::ButtonDown : PadEvent::ButtonUp,
                                   left ? PAD_LEFT_TRIGGER : PAD_RIGHT_TRIGGER, 0});
            }
            break;
        }
        default: break;
        }
        return true;
    }
    default: return false;
    }
}

bool SdlPads::Take(PadEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}
