// The keys the game reads, by code and by name. Every backend turns its own
// key events into these codes; replay scripts, the page and the README name
// them as below. A key with Ctrl or Alt held is not passed to the game.
#pragma once

#include <string>

// Letters and digits are their upper-case ASCII codes ('A', '7'); the others:
constexpr int KEY_NONE = 0;
constexpr int KEY_BACKSPACE = 8;  // only while text input is on (Platform.h)
constexpr int KEY_RETURN = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_F1 = 0x101;  // F1 .. F12 are KEY_F1 + 0 .. KEY_F1 + 11
constexpr int KEY_F2 = KEY_F1 + 1;
constexpr int KEY_F12 = KEY_F1 + 11;

// The key's name: "A", "7", "Space", "Esc", "Return", "Backspace", "F1" ..
// "F12"; "" for
// a code that is no key.
std::string KeyName(int key);
// The code of a key name as KeyName spells it (letters in either case);
// KEY_NONE for an unknown name.
int KeyFromName(const std::string& name);
