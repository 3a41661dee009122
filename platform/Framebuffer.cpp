// Temporary stubs: replaced by the real framebuffer shortly.
#include "platform/Framebuffer.h"
#include "platform/Platform.h"

namespace framebuffer {
void Reset() {}
void Release() {}
// Callers must test for null; SaveShownFrame, for one, returns -1 on it before it encodes or opens
// anything.
const uint32_t* SurfacePixels(int) { return nullptr; }
uint32_t ReadPixel(int, int, int) { return 0; }
// Both sizes stay unwritten on false, so a caller must not read them then.
bool ImageSize(int, int&, int&) { return false; }
void CopyBackToFront() {}
}  // namespace framebuffer

int SetDrawTarget(int) { return 0; }
int ClearDrawTarget() { return 0; }
int SetClipArea(int, int, int, int) { return 0; }
int SetTransparentColor(int, int, int) { return 0; }
// An ImageHandle built from -1 equals an empty one, since -1 is also the owner's default.
int LoadImageFile(const char*, int) { return -1; }
// ImageHandle's destructor and move assignment call this without testing the handle, so it must
// accept -1.
int DeleteImage(int) { return 0; }
int DeleteAllImages() { return 0; }
int MakeOffscreenImage(int, int, int) { return -1; }
int CaptureDrawTarget(int, int, int, int, int, int) { return 0; }
int CutImage(int, int, int, int, int) { return -1; }
int DrawImage(int, int, int, int) { return 0; }
int DrawImageStretched(int, int, int, int, int, int) { return 0; }
int DrawImageRegion(int, int, int, int, int, int, int, int, int) { return 0; }
int DrawRectangle(int, int, int, int, unsigned, int) { return 0; }
int DrawCircleShape(int, int, int, unsigned, int) { return 0; }
int DrawLineSegment(int, int, int, int, unsigned, int) { return 0; }
int SetBlendMode(int, int) { return 0; }
int CreateFontToHandle(const char*, int, int, int, int, int, int, int, int) { return -1; }
// Serves FontHandle as its Free function, under the same rule for -1.
int DeleteFontHandle(int) { return 0; }
int QueryFontSize(int) { return -1; }
// With a width of 0, text centred by its measured width would start at the centre point itself.
int TextWidthWithFont(const char*, int, int, int) { return 0; }
int DrawTextWithFont(int, int, const char*, unsigned, int, unsigned, int) { return 0; }
// The variable arguments are never read, so the format string has no effect here.
int DrawFormattedTextWithFont(int, int, unsigned, int, const char*, ...) { return 0; }
int DrawTextDefaultFont(int, int, const char*, unsigned, unsigned) { return 0; }
int DrawFormattedTextDefaultFont(int, int, unsigned, const char*, ...) { return 0; }
int SetDefaultFontSize(int) { return 0; }
int SetDefaultFontThickness(int) { return 0; }
