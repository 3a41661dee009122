// iconv for the web build: the C library there knows no CP932, so this gives
// the two conversions the game uses, CP932 -> UTF-8 and UTF-8 -> CP932, from
// a table made from the desktop's glibc iconv at build time. Errors follow
// iconv: -1 with errno EILSEQ (bad input, left at the offending bytes),
// EINVAL (input ends inside a character) or E2BIG (output full).
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

struct CodePair {
    uint32_t code;   // CP932: one byte, or lead << 8 | trail
    uint32_t point;  // Unicode
};

#include "Cp932Table.inc"

enum Direction : intptr_t { kFromCp932 = 1, kToCp932 = 2 };

bool IsName(const char* name, const char* wanted) { return strcasecmp(name, wanted) == 0; }

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Appends `n` bytes unless the output is full.
bool Put(char** out, size_t* outLeft, const unsigned char* bytes, size_t n) {
    if (*outLeft < n) {
        errno = E2BIG;
        return false;
    }
    std::memcpy(*out, bytes, n);
    *out += n;
    *outLeft -= n;
    return true;
}

size_t Utf8Length(uint32_t point, unsigned char* out) {
    if (point < 0x80) {
        out[0] = uint8_t(point);
        return 1;
    }
    if (point < 0x800) {
        out[0] = uint8_t(0xC0 | point >> 6);
        out[1] = uint8_t(0x80 | (point & 0x3F));
        return 2;
    }
    if (point < 0x10000) {
        out[0] = uint8_t(0xE0 | point >> 12);
        out[1] = uint8_t(0x80 | (point >> 6 & 0x3F));
        out[2] = uint8_t(0x80 | (point & 0x3F));
        return 3;
    }
    out[0] = uint8_t(0xF0 | point >> 18);
    out[1] = uint8_t(0x80 | (point >> 12 & 0x3F));
    out[2] = uint8_t(0x80 | (point >> 6 & 0x3F));
    out[3] = uint8_t(0x80 | (point & 0x3F));
    return 4;
}

// One character of CP932 input as UTF-8; 0 when done, -1 on error.
int FromCp932(const unsigned char* in, size_t inLeft, size_t& used, unsigned char* out,
              size_t& outLength) {
    uint32_t code = in[0];
    used = 1;
    if (IsLeadByte(in[0])) {
        if (inLeft < 2) {
            errno = EINVAL;
            return -1;
        }
        code = uint32_t(in[0]) << 8 | in[1];
        used = 2;
    }
    auto found = std::lower_bound(std::begin(kDecode), std::end(kDecode), code,
                                  [](const CodePair& p, uint32_t c) { return p.code < c; });
    if (found == std::end(kDecode) || found->code != code) {
        errno = EILSEQ;
        return -1;
    }
    outLength = Utf8Length(found->point, out);
    return 0;
}

// One character of UTF-8 input as CP932; -1 on error.
int ToCp932(const unsigned char* in, size_t inLeft, size_t& used, unsigned char* out,
            size_t& outLength) {
    const unsigned char lead = in[0];
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (n == 0) {
        errno = EILSEQ;
        return -1;
    }
    if (inLeft < n) {
        errno = EINVAL;
        return -1;
    }
    uint32_t point = n == 1 ? lead : lead & (0x3Fu >> (n - 1));
    for (size_t i = 1; i < n; ++i) {
        if ((in[i] & 0xC0) != 0x80) {
            errno = EILSEQ;
            return -1;
        }
        point = point << 6 | (in[i] & 0x3F);
    }
    auto found = std::lower_bound(std::begin(kEncode), std::end(kEncode), point,
                                  [](const CodePair& p, uint32_t u) { return p.point < u; });
    if (found == std::end(kEncode) || found->point != point) {
        errno = EILSEQ;
        return -1;
    }
    used = n;
    if (found->code > 0xFF) {
        out[0] = uint8_t(found->code >> 8);
        out[1] = uint8_t(found->code);
        outLength = 2;
    } else {
        out[0] = uint8_t(found->code);
        outLength = 1;
    }
    return 0;
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    if (IsName(to, "UTF-8") && IsName(from, "CP932")) return reinterpret_cast<iconv_t>(kFromCp932);
    if (IsName(to, "CP932") && IsName(from, "UTF-8")) return reinterpret_cast<iconv_t>(kToCp932);
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    const auto direction = reinterpret_cast<intptr_t>(cd);
    if (in == nullptr || *in == nullptr) return 0;  // no shift state to reset
    while (*inLeft > 0) {
        const auto* src = reinterpret_cast<const unsigned char*>(*in);
        unsigned char bytes[4];
        size_t used = 0, length = 0;
        int r = direction == kFromCp932 ? FromCp932(src, *inLeft, used, bytes, length)
                                        : ToCp932(src, *inLeft, used, bytes, length);
        if (r != 0 || !Put(out, outLeft, bytes, length)) return size_t(-1);
        *in += used;
        *inLeft -= used;
    }
    return 0;
}

int iconv_close(iconv_t) { return 0; }

}  // extern "C"
