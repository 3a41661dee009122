// A minimal PNG reader for tests: checks the signature, the chunk CRCs and the
// zlib checksum, and inflates stored and fixed-Huffman deflate blocks (all
// our writer produces). Returns false on any fault.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pngreader {

// Turns the bytes of a PNG file back into pixels, strictly enough that a damaged file is refused.
// Decode walks the chunks, checks each one's CRC and joins the IDAT bodies, then Inflate unpacks
// them through BitReader and FixedSymbol and compares the Adler-32 sum. Only then are the rows,
// each led by a filter byte, turned into pixels. The outputs can be partly filled when false is
// returned, so callers must look at the result first.
inline uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// Needs four readable bytes at p. The casts come before the shifts because a byte promotes to a
// signed int.
inline uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Hands out bits from the lowest of each byte up: from 0x05, Bit() gives 1 and then Bits(2) gives
// 2. Past the end it yields zeros and sets a flag that stays set, so a caller may read several
// fields and check Overrun() once. The data is not owned and must outlive the reader.
class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int Bit() {
        if (pos_ >= size_ * 8) {
            overrun_ = true;
            return 0;
        }
        int bit = (data_[pos_ / 8] >> (pos_ % 8)) & 1;
        ++pos_;
        return bit;
    }
    uint32_t Bits(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint32_t(Bit()) << i;
        return v;
    }
    // Position 3 moves to 8, while 8 stays at 8.
    void AlignToByte() { pos_ = (pos_ + 7) / 8 * 8; }
    size_t BytePos() const { return pos_ / 8; }
    // Does no bounds check and leaves the overrun flag alone, so the caller compares sizes first.
    void SkipBytes(size_t n) { pos_ += n * 8; }
    bool Overrun() const { return overrun_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool overrun_ = false;
};

// Fixed literal/length symbol: read MSB-first codes of 7, 8 or 9 bits.
inline int FixedSymbol(BitReader& in) {
    int code = 0;
    for (int i = 0; i < 7; ++i) code = (code << 1) | in.Bit();
    // Code lengths are told apart by value: seven bits up to 0x17 are symbols 256 to 279, and
    // anything larger needs another bit.
    if (code <= 0x17) return 256 + code;
    code = (code << 1) | in.Bit();
    if (code >= 0x30 && code <= 0xBF) return code - 0x30;
    if (code >= 0xC0 && code <= 0xC7) return 280 + code - 0xC0;
    code = (code << 1) | in.Bit();
    // The eight-bit values left are 0xC8 to 0xFF, so a ninth bit makes 0x190 to 0x1FF, giving 144
    // to 255.
    return 144 + code - 0x190;
}

// `out` must come in empty, since match distances and the checksum cover all it holds.
inline bool Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    // Symbol 266 has index 9: base 13 plus one extra bit, so a length of 13 or 14.
    static const int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int distBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int distExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // Two header bytes and four checksum bytes make six, so size - 6 below cannot wrap. 0x78 0x01
    // passes: 30721 is 31 * 991.
    if (size < 6 || data[0] != 0x78 || (data[0] * 256 + data[1]) % 31 != 0) return false;
    BitReader in(data + 2, size - 6);
    bool last = false;
    while (!last) {
        last = in.Bit();
        int type = in.Bits(2);
        if (type == 0) {
            in.AlignToByte();
            size_t at = in.BytePos();
            if (at + 4 > size - 6) return false;
            const uint8_t* p = data + 2 + at;
            uint16_t len = p[0] | (p[1] << 8), nlen = p[2] | (p[3] << 8);
            // ~ promotes to int, so the cast is needed to compare 16 bits.
            if (uint16_t(~nlen) != len || at + 4 + len > size - 6) return false;
            out.insert(out.end(), p + 4, p + 4 + len);
            in.SkipBytes(4 + len);
        } else if (type == 1) {
            while (true) {
                int symbol = FixedSymbol(in);
                // Zeros read past the end would decode as 256, a normal end of block. Codes 0xC6
                // and 0xC7 give 286 and 287, which lie outside the length tables.
                if (in.Overrun() || symbol > 285) return false;
                if (symbol < 256) {
                    out.push_back(uint8_t(symbol));
                } else if (symbol == 256) {
                    break;
                } else {
                    int l = symbol - 257;
                    int length = lengthBase[l] + int(in.Bits(lengthExtra[l]));
                    int d = 0;
                    // Distance codes arrive highest bit first, unlike the extra bits after them.
                    for (int i = 0; i < 5; ++i) d = (d << 1) | in.Bit();
                    if (d > 29) return false;
                    size_t distance = distBase[d] + in.Bits(distExtra[d]);
                    if (distance > out.size()) return false;
                    // Copies bytewise because a match may overlap its own output: distance 1 and
                    // length 5 after one 'a' leaves six.
                    for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
                }
            }
        } else {
            return false;  // dynamic codes: never written by our encoder
        }
        if (in.Overrun()) return false;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return BigEndian(data + size - 4) == ((b << 16) | a);
}

// Decodes an 8-bit RGB, unfiltered PNG into 0x00RRGGBB pixels.
inline bool Decode(const std::vector<uint8_t>& file, int& w, int& h, std::vector<uint32_t>& pixels) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) return false;
    std::vector<uint8_t> idat;
    bool header = false, end = false;
    for (size_t at = 8; at + 12 <= file.size() && !end;) {
        uint32_t length = BigEndian(&file[at]);
        if (at + 12 + length > file.size()) return false;
        std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* body = &file[at + 8];
        // The CRC covers the four type bytes and the body, but not the length field.
        if (Crc32(&file[at + 4], length + 4) != BigEndian(body + length)) return false;
        if (type == "IHDR") {
            if (length != 13 || body[8] != 8 || body[9] != 2 || body[12] != 0) return false;
            w = int(BigEndian(body));
            h = int(BigEndian(body + 4));
            header = true;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so it is inflated only once
            // joined.
            idat.insert(idat.end(), body, body + length);
        } else if (type == "IEND") {
            end = true;
        }
        at += 12 + length;
    }
    std::vector<uint8_t> raw;
    if (!header || !end || !Inflate(idat.data(), idat.size(), raw)) return false;
    // A 2x1 image must give exactly 7 bytes: one filter byte and two RGB triples.
    if (raw.size() != size_t(h) * (1 + 3 * size_t(w))) return false;
    pixels.assign(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &raw[size_t(y) * (1 + 3 * size_t(w))];
        if (row[0] != 0) return false;
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = (row[1 + 3 * x] << 16) | (row[2 + 3 * x] << 8) | row[3 + 3 * x];
    }
    return true;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace pngreader
