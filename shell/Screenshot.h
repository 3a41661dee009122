// F12: the frame as the game drew it last, as a PNG in the player's pictures folder
// (core/GamePaths: ScreenshotFolder), named by the date and time, never over
// an older one; a short note over the next frames says whether it worked and
// where: the file's path, or the folder that could not take it.
#pragma once

#include <filesystem>
#include <string>

void TakeScreenshot();
// Ends a note still showing, before the kit that drew it ends: its font is
// the kit's.
void EndScreenshotNote();
// The file name of the screenshot taken at local time `seconds`; `copy` 0 is
// the plain name, 1, 2, ... the names tried when it is taken.
std::string ScreenshotName(long long seconds, int copy);
