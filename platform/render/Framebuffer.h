// The software framebuffer behind the drawing operations: the BACK and FRONT
// surfaces and the off-screen images, all 32-bit pixels. Only the platform
// layer, its backends and tests use this header.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace framebuffer {

// The size BACK and FRONT are made at by the next Reset (640 x 480 at first).
void SetFrameSize(int width, int height);
int FrameWidth();
int FrameHeight();

// Creates BACK and FRONT (black), forgets every image, font and setting.
void Reset();
// Frees everything.
void Release();

// The frame's pixels (FrameWidth x FrameHeight) of BACK or FRONT as 0x00RRGGBB; nullptr for other handles.
const uint32_t* SurfacePixels(int surface);
// One pixel of BACK, FRONT or an image as 0x00RRGGBB (0 outside); for an image
// a transparent pixel reads as 0xFF000000.
uint32_t ReadPixel(int surface, int x, int y);
// Size of an image; false for an unknown handle.
bool ImageSize(int image, int& w, int& h);

// PresentFrame copies BACK onto FRONT before showing FRONT.
void CopyBackToFront();
// FRONT's pixels for the backend to keep (nullptr before Reset). Drawing on
// FRONT afterwards goes to a copy, leaving the kept pixels as they were.
std::shared_ptr<const std::vector<uint32_t>> SharedFront();

}  // namespace framebuffer
