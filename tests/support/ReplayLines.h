// Lines of replay scripts (platform/headless/ReplayScript.h) as tests write
// them. A point is anything with x and y (ScreenPoint); a button is its name.
#pragma once

#include <string>

namespace testsupport {

// "click X Y": the mouse moves there, the left button goes down a frame later
// and up a frame after that.
inline std::string Click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
// The click, then two frames more: the screen has answered it (a new screen
// is up, a dialogue moved on) before the next line.
inline std::string ClickAndWait(int x, int y) { return Click(x, y) + "frames 2\n"; }
// The mouse moves there, and two frames show it.
inline std::string MoveAndWait(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2\n";
}

// "press SCREEN.BUTTON": a click on the named button (screens/ButtonNames.h)
// wherever the game shows it then; and the same with the two frames more.
inline std::string Press(const std::string& button) { return "press " + button + "\n"; }
inline std::string PressAndWait(const std::string& button) { return Press(button) + "frames 2\n"; }

template <class Point>
std::string Click(const Point& p) {
    return Click(p.x, p.y);
}
template <class Point>
std::string ClickAndWait(const Point& p) {
    return ClickAndWait(p.x, p.y);
}
template <class Point>
std::string MoveAndWait(const Point& p) {
    return MoveAndWait(p.x, p.y);
}

}  // namespace testsupport
