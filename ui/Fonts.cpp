/*
 * The presets differ only in size, thickness and type; CreateGameFont adds the shared face and
 * wraps the platform's handle for ownership.
 */
#include "ui/Fonts.h"

#include "platform/Platform.h"

FontHandle CreateGameFont(int size, int thickness, int type) {
    return FontHandle(CreateFontToHandle(kFontFace, size, thickness, type));
}

FontHandle CreateButtonFont() { return CreateGameFont(14, 6, FONT_OUTLINED); }

FontHandle CreateTextFont() { return CreateGameFont(13, 5, FONT_PLAIN); }

FontHandle CreateSmallFont() { return CreateGameFont(12, 5, FONT_PLAIN); }
