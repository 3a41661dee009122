// Windows names files in UTF-16; the game's text, file names included, is
// UTF-8. These convert between the two (an ill-formed sequence becomes
// U+FFFD).
#pragma once

#include <string>
#include <string_view>

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);
