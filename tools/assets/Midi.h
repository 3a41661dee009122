// Standard MIDI File (format 1) writer.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/Score.h"

std::vector<uint8_t> EncodeMidi(const Score& score);
