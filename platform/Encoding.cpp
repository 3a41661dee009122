// Shift-JIS (CP932) <-> UTF-8 through iconv. glibc's "SHIFT_JIS" maps a few
// characters differently (e.g. "Ⅲ"), so always the name "CP932".
#include "platform/Encoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Converts with iconv; a byte sequence it cannot convert becomes `replacement`
// and conversion goes on after `skip(p)` input bytes.
template <typename Skip>
std::string Convert(const char* to, const char* from, std::string_view in, Skip skip) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) {
        return std::string(in);
    }
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (r == (size_t)-1 && errno != E2BIG) {
            // EILSEQ or EINVAL (truncated sequence): replace and skip.
            size_t n = skip(reinterpret_cast<unsigned char*>(src), srcLeft);
            src += n;
            srcLeft -= n;
            out += '?';
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    return Convert("UTF-8", "CP932", cp932, [](const unsigned char* p, size_t left) -> size_t {
        return (IsShiftJisLeadByte(p[0]) && left >= 2) ? 2 : 1;
    });
}

std::string Utf8ToCp932(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8, [](const unsigned char* p, size_t left) -> size_t {
        // Skip one whole UTF-8 sequence (or one stray byte).
        size_t n = 1;
        if (p[0] >= 0xF0) n = 4;
        else if (p[0] >= 0xE0) n = 3;
        else if (p[0] >= 0xC0) n = 2;
        if (n > left) n = left;
        for (size_t i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return i;
        }
        return n;
    });
}
