// Audio containers: 16-bit PCM WAV and Ogg Vorbis (libvorbisenc).
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> EncodeWav(const std::vector<float>& mono, int rate);
// Quality -0.1 .. 1.0 as libvorbisenc's VBR setting; a fixed stream serial
// number keeps the bytes the same every run.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& mono, int rate, float quality);
