// The game by pad on every screen: a focus the D-pad and the left stick move
// between the screen's buttons and list rows (the nearest in the direction
// pressed, screens/ButtonNames), and in a battle over the field's cells too; A
// presses where the focus is, B the screen's back button or, without one, as
// the right button. The focus is where the game's pointer stands, so it is
// lit as the mouse lights a button; the mouse takes the pointer back when it
// moves, and until the pad is used nothing changes.
#pragma once

#include <string>
#include <vector>

#include "platform/PadNames.h"
#include "ui/ScreenRect.h"

// A pad event the shortcuts left (ui/Shortcuts.h).
void TakePadFocusEvent(const PadEvent& event);
// A pad button the shortcuts took: the pad is in use, the focus shows.
void NotePadUsed();
// Once a pump: a direction held long enough moves the focus again.
void RepeatPadFocus();
// The focus is forgotten (a new program run, a test).
void ResetPadFocus();

// For a program that plays by pad (the autoplayer): the D-pad presses
// (PAD_UP ...) that take the focus from where it stands to the place whose
// point is `to`, as the presses would move it on the screen as it is now,
// fewest first; none when it stands there already. The
// place's name ("" for a field cell) in `name`. False when no place stands
// at `to` or no presses reach it.
bool PadFocusRoute(ScreenPoint to, std::vector<int>& presses, std::string& name);

// The place nearest to `from` in the direction (dx, dy), one of them 0 and
// the other 1 or -1: of those within 45 degrees of it, or else of all that
// lie that way, the least far along it, a step aside counting twice as far
// as one ahead; -1 when none lies that way. The overlays move their own
// focus by it.
int NearestInDirection(const std::vector<ScreenPoint>& places, ScreenPoint from, int dx, int dy);
// The D-pad's direction of a pad button, (0, 0) for the others.
ScreenPoint PadButtonDirection(int button);
