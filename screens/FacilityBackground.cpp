/*
 * Uses BACK as a scratch surface to stretch one region of a picture to the window, then keeps the
 * result in an off-screen image for the caller.
 */
#include "screens/FacilityBackground.h"

#include "platform/Platform.h"
#include "core/Constants.h"

ImageHandle MakeFacilityBackground(const char* pictureFile, const ImageRect& region) {
    SetDrawTarget(BACK);
    ClearDrawTarget();  // a missing picture leaves black, not the last screen
    const ImageHandle sheet(LoadImageFile(DataPath(kImageFolder, pictureFile).c_str()));
    const ImageHandle scene(CutImage(region.x, region.y, region.w, region.h, sheet));
    DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, scene, 0);
    ImageHandle background(MakeOffscreenImage(kScreenWidth, kScreenHeight));
    CaptureDrawTarget(0, 0, kScreenWidth, kScreenHeight, background);
    ClearDrawTarget();
    // The target ends as FRONT, whatever it was before.
    SetDrawTarget(FRONT);
    return background;
}
