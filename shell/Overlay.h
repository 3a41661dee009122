// Runs an overlay over whatever screen is showing: the last shown frame
// stays behind it, the process clock is held (a battle under it loses no
// time), and BACK and the drawing settings are as the screen left them when
// it closes.
#pragma once

class Overlay {
public:
    virtual ~Overlay() = default;
    // Draws the overlay on BACK, over the frame that was showing; its
    // widgets poll the mouse as they draw, as every screen's do.
    virtual void Draw() = 0;
    // After the frame was shown and the window's events handled: the input
    // of the frame; false when the overlay closes.
    virtual bool Step() = 0;
};

// Shows the overlay until it closes or the window does; false when the
// window closed.
bool RunOverlay(Overlay& overlay);

// The colours of an overlay's headings and of its hints at its foot.
inline constexpr unsigned kOverlayHeadingColour = 0xFFDD66;
inline constexpr unsigned kOverlayHintColour = 0xAAAAAA;

// An overlay's panel: a black box with a white edge two pixels wide.
void DrawOverlayPanel(int left, int top, int right, int bottom);
