/*
 * Leans on std::to_string, so zero and INT_MIN need no special case.
 */
#include "ui/NumberToText.h"

std::string NumberToText(int n) { return std::to_string(n); }
