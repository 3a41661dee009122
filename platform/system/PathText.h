// File names are UTF-8 text in the game. A std::filesystem::path holds the
// system's own form (bytes on Linux, UTF-16 on Windows), and its plain
// string conversions go through the system's code page: these two go through
// UTF-8 on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
