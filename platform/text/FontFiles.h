// Where the system keeps the font files the text code reads, and how a font
// file's bytes are brought into memory: the system's own part of the fonts
// (Fonts.cpp does the rest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

// The outline font files (IPA Mincho), the first readable one is used.
const std::vector<std::string>& OutlineFiles();
// Whether one of them can be read: without one no text can be drawn, and
// the game does not start (the places it looked in are OutlineFiles()).
bool OutlineFileFound();

// The bitmap font file of a Shinonome face, e.g. "shnmk12min", gzipped or
// plain (FreeType reads either).
std::string BitmapFile(const std::string& face);

// A whole file's bytes, read-only; size 0 when it could not be read.
struct FileBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};
FileBytes MapFontFile(const std::string& path);
// Gives back what MapFontFile took (nothing for an empty one).
void UnmapFontFile(const FileBytes& bytes);

}  // namespace fonts
