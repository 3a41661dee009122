// The player's clicks given by pad: the D-pad moves the game's own focus
// (shell/PadFocus) to the button, row or cell the mouse would click, and A
// presses it, or another of the pad's buttons does what the click does. Each
// comes as replay-script lines that land on the same frame as the mouse's
// click would, so the game played is the same.
#pragma once

#include <string>
#include <vector>

#include "ui/ScreenRect.h"
#include "tools/planner/BattlePlanner.h"

class BattleSim;

// A click on a screen's widget at `at`, given by pad as the focus stands now,
// as the mouse's "click": the presses that take the focus there (the mouse's
// move), a frame over it, A, or B for the screen's back button, and two
// frames. With `anywhere`
// (a dialogue box or a result, which take a click anywhere) A alone where the
// focus stands when no place is at `at`. False when the focus cannot reach it.
bool PadMenuPress(ScreenPoint at, bool anywhere, std::vector<std::string>& lines);

// A click of the battle's policy by pad, as the battle stands: the mouse's
// "move, press, frames 1, release, frames 1". The right button is B; the
// next-wave button Y; the upgrade X and A; a sortie slot the shoulders when
// they surely cycle to its type; the rest (cells, speeds) the focus and A.
// False when the focus cannot reach the place.
bool PadBattleClick(const BattleSim& sim, const ScreenClick& click, std::vector<std::string>& lines);
