#include "ui/ClickLatch.h"

#include "platform/Platform.h"

int clickLatch = kLatchUp;
int rightClickLatch = kLatchUp;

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
