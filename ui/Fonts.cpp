#include "ui/Fonts.h"

#include "platform/Platform.h"

int CreateButtonFont() { return CreateFontToHandle(kFontFace, 14, 6, FONT_OUTLINED); }

int CreateTextFont() { return CreateFontToHandle(kFontFace, 13, 5, FONT_PLAIN); }

int CreateSmallFont() { return CreateFontToHandle(kFontFace, 12, 5, FONT_PLAIN); }
