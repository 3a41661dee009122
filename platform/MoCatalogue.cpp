#include "platform/MoCatalogue.h"

#include <cstdint>
#include <cstdio>

#include "platform/RegularFile.h"

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

// The bytes, read as 32-bit words in the file's own byte order.
class Words {
public:
    Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    bool At(size_t offset, uint32_t& value) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t byte = static_cast<unsigned char>(bytes_[offset + i]);
            v |= swapped_ ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        value = v;
        return true;
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

// The string of table entry `index` in the table at `table`: a length and
// an offset, the string followed by a NUL inside the file.
bool StringAt(std::string_view bytes, const Words& words, size_t table, uint32_t index,
              std::string_view& text) {
    uint32_t length = 0, offset = 0;
    const size_t entry = table + static_cast<size_t>(index) * 8;
    if (!words.At(entry, length) || !words.At(entry + 4, offset)) return false;
    if (offset >= bytes.size() || bytes.size() - offset <= length) return false;
    if (bytes[static_cast<size_t>(offset) + length] != '\0') return false;
    text = bytes.substr(offset, length);
    return true;
}

}  // namespace

bool MoCatalogue::Read(std::string_view bytes, std::string& error) {
    texts_.clear();
    uint32_t magic = 0;
    if (!Words(bytes, false).At(0, magic) || (magic != kMagic && magic != kMagicSwapped)) {
        error = "not a gettext catalogue";
        return false;
    }
    const Words words(bytes, magic == kMagicSwapped);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!words.At(4, revision) || !words.At(8, count) || !words.At(12, originals) ||
        !words.At(16, translations)) {
        error = "truncated header";
        return false;
    }
    if ((revision >> 16) != 0) {
        error = "unknown catalogue revision";
        return false;
    }
    // Each entry takes 8 bytes in each table: a count the file cannot hold
    // is damage, found before anything is read.
    if (count > bytes.size() / 16) {
        error = "damaged string tables";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!StringAt(bytes, words, originals, i, original) ||
            !StringAt(bytes, words, translations, i, translation)) {
            texts_.clear();
            error = "damaged string tables";
            return false;
        }
        // The header (the translation of "") and empty translations are
        // not translations; plural forms keep their first form only.
        if (original.empty() || translation.empty()) continue;
        const size_t nul = original.find('\0');
        if (nul != std::string_view::npos) original = original.substr(0, nul);
        const size_t formEnd = translation.find('\0');
        if (formEnd != std::string_view::npos) translation = translation.substr(0, formEnd);
        texts_.emplace(std::string(original), std::string(translation));
    }
    return true;
}

bool MoCatalogue::ReadFile(const std::string& path, std::string& error) {
    texts_.clear();
    std::FILE* in = OpenRegularFile(path);
    if (in == nullptr) {
        error = "cannot read the file";
        return false;
    }
    std::string bytes(kMaxFileBytes + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    if (bytes.size() > kMaxFileBytes) {
        error = "too large for a catalogue";
        return false;
    }
    return Read(bytes, error);
}

const char* MoCatalogue::Find(std::string_view original) const {
    const auto found = texts_.find(original);
    return found == texts_.end() ? nullptr : found->second.c_str();
}
