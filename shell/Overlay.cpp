#include "shell/Overlay.h"

#include "platform/Handles.h"
#include "platform/Platform.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"

namespace {

// A copy of one 640 x 480 surface as an image.
ImageHandle CopyOfSurface(int surface) {
    SetDrawTarget(surface);
    ImageHandle image(MakeOffscreenImage(kScreenWidth, kScreenHeight));
    CaptureDrawTarget(0, 0, kScreenWidth, kScreenHeight, image);
    return image;
}

}  // namespace

bool RunOverlay(Overlay& overlay) {
    HoldProcessClock();
    SaveDrawSettings();
    SetBlendMode(BLEND_NONE, 255);
    bool open = true;
    {
        const ImageHandle back = CopyOfSurface(BACK);
        const ImageHandle shown = CopyOfSurface(FRONT);
        SetDrawTarget(BACK);
        bool closing = false;
        // A click that closes it is let go of before the screen sees the mouse
        // again, or the screen's widgets would take it for a click of theirs.
        while (!closing || (ReadMouseButtons() & (MOUSE_LEFT | MOUSE_RIGHT)) != 0) {
            DrawImage(0, 0, shown, 0);
            overlay.Draw();
            PresentFrame();
            if (PumpMessages() == -1) {
                open = false;
                break;
            }
            closing = closing || !overlay.Step();
        }
        AdvanceClickLatches(0);
        SetDrawTarget(BACK);
        SetBlendMode(BLEND_NONE, 255);
        DrawImage(0, 0, back, 0);
    }
    RestoreDrawSettings();
    ReleaseProcessClock();
    return open;
}

void DrawOverlayPanel(int left, int top, int right, int bottom) {
    DrawRectangle(left, top, right, bottom, kWhite, 1);
    DrawRectangle(left + 2, top + 2, right - 2, bottom - 2, kBlack, 1);
}
