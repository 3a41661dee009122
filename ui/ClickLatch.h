// Click detection shared by the whole program. A click acts on the frame the
// mouse button goes down, and only if the button was seen up before; every
// screen that reads clicks this way (the one-shot detector, the dialogue box,
// the world map, the result boxes, the battle) reads and writes the same latch.
#pragma once

// Latch values.
constexpr int kLatchUp = 0;       // the button is up
constexpr int kLatchPressed = 1;  // it went down on this frame
constexpr int kLatchHeld = 2;     // it is still held

// The left button's latch, for the whole program. It starts as held, so only
// a press that begins after the button was seen up counts.
extern int clickLatch;
// The right button's latch (the battle cancels with the right button).
extern int rightClickLatch;

// Advances one latch from whether its button is down now: up -> 0; down
// goes 0 -> 1 -> 2 and stays 2. True only on the pass where it goes 0 -> 1.
bool AdvanceLatch(int& latch, bool down);

// The new presses of one pass, from the ReadMouseButtons bits.
struct ClickEdges {
    bool left = false;
    bool right = false;
};
// Advances clickLatch and rightClickLatch from the button bits; used by the
// battle, which reads the bits itself once per drawn pass.
ClickEdges AdvanceClickLatches(int buttons);

// Reads the mouse and advances clickLatch: true on the frame the left button
// goes down after it was seen up.
bool ReadLeftClick();
