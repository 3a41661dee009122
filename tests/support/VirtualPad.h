// SDL's virtual game controller, for the tests that play the real window by
// pad: a pad with every button and axis a game controller has.
#pragma once

#include <SDL.h>

namespace testsupport {

// Attaches a virtual pad (vendor and product as USB numbers them, 0: none)
// and opens it; nullptr when SDL could not. `index` is its joystick index.
inline SDL_Joystick* AttachVirtualPad(int& index, Uint16 vendor = 0, Uint16 product = 0) {
    SDL_VirtualJoystickDesc desc{};
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Karsolde test pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    return index >= 0 ? SDL_JoystickOpen(index) : nullptr;
}

}  // namespace testsupport
