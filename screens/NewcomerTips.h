// What a newcomer would otherwise learn only by losing the first exam: the
// Guide tells it before that exam (the guild's greeting) and on the second
// page of the help (F1).
#pragma once

#include <string>
#include <vector>

// The tips in the language in use, in the order they are told; the first
// names the unit types a new game starts with.
std::vector<std::string> NewcomerTips();

// The heading of the help's page of them.
extern const char* const kNewcomerTipsHeading;
