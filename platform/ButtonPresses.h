// The mouse buttons as the game reads them: the buttons down now, and every
// button pressed since the buttons were last read, even when it is up again.
// A click between two reads (a touchpad tap) is seen by the next read and by
// every other read before the next pump, so each widget of that frame sees it.
#pragma once

struct ButtonPresses {
    int held = 0;     // down now
    int pressed = 0;  // pressed since the buttons were last read
    int shown = 0;    // those presses, shown to every read until the next pump

    void Press(int bits) {
        held |= bits;
        pressed |= bits;
    }
    void Release(int bits) { held &= ~bits; }
    void Pumped() { shown = 0; }
    int Read() {
        shown |= pressed;
        pressed = 0;
        return held | shown;
    }
};
