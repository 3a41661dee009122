/*
 * Clamps both inputs before multiplying: 128 at 50 percent gives 64.
 */
#include "platform/system/PlayerSettings.h"

#include <algorithm>

int ScaledVolume(int volume, int percent) {
    return std::clamp(volume, 0, 255) * std::clamp(percent, 0, 100) / 100;
}
