// A compiled gettext catalogue (.mo file) read into memory: the translation
// of each original text. The file is checked as it is read: a damaged or
// truncated file, or one that is not a catalogue, gives no translations and
// says why, and never reads outside the bytes it was given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class MoCatalogue {
public:
    // Reads a whole .mo file's bytes. False, with `error` saying why and the
    // catalogue left empty, when they are not a sound catalogue.
    bool Read(std::string_view bytes, std::string& error);
    // Reads the file; false (with `error`) when it cannot be read or is not
    // a sound catalogue. Files larger than kMaxFileBytes are refused.
    bool ReadFile(const std::string& path, std::string& error);

    // The translation of `original`, or nullptr when it has none (the
    // catalogue's header, the translation of "", is never returned).
    const char* Find(std::string_view original) const;
    size_t Size() const { return texts_.size(); }

    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};
