// The message box shown after a mission or exam battle ("依頼金…", "合格しました"
// and the like): it stays over the facility background, with its music, until
// a new press of the left button.
#pragma once

#include <string>

// The box is (180, 220)-(390, 260); the English text starts this far inside.
constexpr int kResultMargin = 12;

// Plays the music once, shows the text in the box until a new left press (or
// the window is closed), then blacks the screen and stops the music.
void ShowResultMessage(int background, const char* music, const std::string& text);
