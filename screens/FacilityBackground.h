// The full-screen background of a facility: a 320 x 240 region of one of
// the facility pictures, stretched to the window and kept off-screen.
#pragma once

#include "platform/Handles.h"
#include "content/ImageRect.h"

// Loads the picture from the image folder, stretches the region to 640 x 480
// and returns the off-screen image holding it (blank when the picture is
// missing).
ImageHandle MakeFacilityBackground(const char* pictureFile, const ImageRect& region);
