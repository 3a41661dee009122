// The PNG writer behind the replay scripts' shots and the tools' pictures.
#pragma once

#include <cstdint>
#include <string>

// Writes w x h 0x00RRGGBB pixels as a PNG file; false when it cannot.
bool WritePng(const std::string& path, const uint32_t* pixels, int w, int h);
