#pragma once

#include <string>

// The decimal form of n: a minus sign for negatives, no leading zeros or blanks.
std::string NumberToText(int n);
