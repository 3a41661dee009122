// A compiled gettext catalogue (.mo file) read into memory: the translation
// of each original text. The file is checked as it is read: a damaged or
// truncated file, or one that is not a catalogue, gives no translations and
// says why, and never reads outside the bytes it was given.
//
// The catalogue keeps the file's bytes as they are and looks its texts up
// in them: however many entries share one string, it costs its file's size
// and a little for each entry, never more.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MoCatalogue {
public:
    MoCatalogue() = default;
    // Moved, the texts stay where they are; a copy would point into the
    // other catalogue's bytes.
    MoCatalogue(MoCatalogue&&) = default;
    MoCatalogue& operator=(MoCatalogue&&) = default;
    MoCatalogue(const MoCatalogue&) = delete;
    MoCatalogue& operator=(const MoCatalogue&) = delete;

    // Reads a whole .mo file's bytes. False, with `error` saying why and the
    // catalogue left empty, when they are not a sound catalogue.
    bool Read(std::string_view bytes, std::string& error);
    // Reads the file; false (with `error`) when it cannot be read or is not
    // a sound catalogue. Files larger than kMaxFileBytes are refused.
    bool ReadFile(const std::string& path, std::string& error);

    // The translation of `original`, or nullptr when it has none (the
    // catalogue's header, the translation of "", is never returned). An
    // original with plural forms is found by its first (singular) form and
    // gives the first form of its translation.
    const char* Find(std::string_view original) const;
    size_t Size() const { return texts_.size(); }

    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

private:
    // Takes the file's bytes and indexes them; false (`error` saying why,
    // the catalogue empty) when they are damaged.
    bool Adopt(std::vector<char> bytes, std::string& error);
    // Fills texts_ from bytes_; the damage found, or nullptr.
    const char* Index();

    std::vector<char> bytes_;  // the whole file
    // Each original's first form and the first form of its translation,
    // both inside bytes_ (a translation ends with its NUL there).
    std::unordered_map<std::string_view, const char*> texts_;
};
