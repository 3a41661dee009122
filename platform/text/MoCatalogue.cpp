#include "platform/text/MoCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/system/WholeFile.h"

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
    return Adopt(std::vector<char>(bytes.begin(), bytes.end()), error);
}

bool MoCatalogue::Adopt(std::vector<char> file, std::string& error) {
    texts_.clear();
    bytes_ = std::move(file);
    const char* damage = Index();
    if (damage == nullptr) return true;
    texts_.clear();
    bytes_.clear();
    error = damage;
    return false;
}

const char* MoCatalogue::Index() {
    const std::string_view bytes(bytes_.data(), bytes_.size());
    uint32_t magic = 0;
    if (!Words(bytes, false).At(0, magic) || (magic != kMagic && magic != kMagicSwapped))
        return "not a gettext catalogue";
    const Words words(bytes, magic == kMagicSwapped);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!words.At(4, revision) || !words.At(8, count) || !words.At(12, originals) ||
        !words.At(16, translations))
        return "truncated header";
    if ((revision >> 16) != 0) return "unknown catalogue revision";
    // Each entry takes 8 bytes in each table: a count the file cannot hold
    // is damage, found before anything is read.
    if (count > bytes.size() / 16) return "damaged string tables";
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!StringAt(bytes, words, originals, i, original) ||
            !StringAt(bytes, words, translations, i, translation))
            return "damaged string tables";
        // Plural forms keep their first form only; the header (the
        // translation of "", also as the first form of plural forms) and
        // empty translations are not translations. Every form ends with a
        // NUL inside the file, so a translation is a C string in place.
        original = original.substr(0, original.find('\0'));
        if (original.empty() || translation.empty() || translation.front() == '\0') continue;
        texts_.emplace(original, translation.data());
    }
    return nullptr;
}

namespace {

}  // namespace

bool MoCatalogue::ReadFile(const std::string& path, std::string& error) {
    texts_.clear();
    bytes_.clear();
    std::vector<char> bytes;
    const FileReading read = ReadWholeFile(path, kMaxFileBytes, bytes);
    if (read == FileReading::TooLarge) {
        error = "too large for a catalogue";
        return false;
    }
    if (read != FileReading::Read) {
        error = "cannot read the file";
        return false;
    }
    return Adopt(std::move(bytes), error);
}

const char* MoCatalogue::Find(std::string_view original) const {
    const auto found = texts_.find(original);
    return found == texts_.end() ? nullptr : found->second;
}
