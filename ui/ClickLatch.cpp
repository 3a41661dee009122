#include "ui/ClickLatch.h"

#include "platform/Platform.h"

// Both start as held: a press that began before the first read (the one that
// opened the screen doing the reading) is never a click; the first time the
// button is seen up the latch is ready for a fresh press.
int clickLatch = kLatchHeld;
int rightClickLatch = kLatchHeld;

bool AdvanceLatch(int& latch, bool down) {
    if (!down) {
        latch = kLatchUp;
        return false;
    }
    if (latch == kLatchUp) {
        latch = kLatchPressed;
        return true;
    }
    latch = kLatchHeld;
    return false;
}

ClickEdges AdvanceClickLatches(int buttons) {
    ClickEdges edges;
    edges.left = AdvanceLatch(clickLatch, (buttons & MOUSE_LEFT) != 0);
    edges.right = AdvanceLatch(rightClickLatch, (buttons & MOUSE_RIGHT) != 0);
    return edges;
}

bool ReadLeftClick() {
    return AdvanceLatch(clickLatch, (ReadMouseButtons() & MOUSE_LEFT) != 0);
}
