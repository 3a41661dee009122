// Deflate with the fixed Huffman codes: greedy LZ77 over a 32 KiB window with
// short hash chains. Screenshots are mostly flat colour and repeated rows, so
// this gets most of what a full encoder would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Png.h"

namespace {

// Packs a byte buffer into one zlib stream: a header, a single deflate block and an Adler-32
// checksum. At each position the longest earlier repeat found along a hash chain becomes a length
// and distance pair, and a byte without one becomes a literal. The block's bits go through a
// BitWriter that appends to the same vector as the header and checksum, so it must be flushed
// before whole bytes follow.
constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kChainDepth = 24;

// Index i belongs to length symbol 257 + i and holds the shortest length it covers; the extra bits
// at the same index reach the longer ones.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                   33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                   1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Values are stored least significant bit first.
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    // Huffman codes are stored most significant bit first.
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    // Bit calls this for each full byte; at the end of the stream it pads a partial byte with zero
    // bits.
    void Flush() {
        if (used_ > 0) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(uint32_t bit) {
        current_ |= static_cast<uint8_t>(bit << used_);
        if (++used_ == 8) Flush();
    }
    std::vector<uint8_t>& out_;
    uint8_t current_ = 0;
    int used_ = 0;
};

void LiteralOrLength(BitWriter& bits, int symbol) {
    if (symbol < 144) bits.Code(0x30 + symbol, 8);
    else if (symbol < 256) bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280) bits.Code(symbol - 256, 7);
    else bits.Code(0xC0 + symbol - 280, 8);
}

// Needs a length of 3 to 258 and a distance of 1 to 32768, or the searches leave the tables.
// Length 20 at distance 100 gives symbol 269 with 1 in two extra bits, then distance code 13 with
// 3 in five.
void Match(BitWriter& bits, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    LiteralOrLength(bits, 257 + l);
    bits.Bits(length - kLengthBase[l], kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    bits.Code(d, 5);
    bits.Bits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

// Reads three bytes, so callers check that they exist. Keeping the top kHashBits bits makes the
// result an index into head.
uint32_t Hash(const uint8_t* p) {
    uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {0x78, 0x01};
    BitWriter bits(out);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // fixed Huffman codes

    const size_t size = data.size();
    std::vector<int> head(1 << kHashBits, -1);
    // previous[p] is the next older position with the same hash as p; -1 ends the chain.
    std::vector<int> previous(size, -1);
    auto insert = [&](size_t at) {
        if (at + kMinMatch > size) return;
        uint32_t h = Hash(&data[at]);
        previous[at] = head[h];
        head[h] = static_cast<int>(at);
    };

    size_t at = 0;
    while (at < size) {
        int bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= size) {
            size_t limit = std::min<size_t>(kMaxMatch, size - at);
            int candidate = head[Hash(&data[at])];
            for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
                size_t distance = at - static_cast<size_t>(candidate);
                // Chains run from newest to oldest, so every later candidate would be farther
                // still.
                if (distance > kWindow) break;
                // A match may run past `at` into bytes it produces itself: in a run of one byte,
                // distance 1 can cover 258.
                size_t length = 0;
                while (length < limit && data[candidate + length] == data[at + length]) ++length;
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = static_cast<int>(distance);
                    if (length == limit) break;
                }
                candidate = previous[candidate];
            }
        }
        // Different bytes can share a hash, so a candidate may match for fewer than three bytes.
        if (bestLength >= kMinMatch) {
            Match(bits, bestLength, bestDistance);
            // Positions inside the match are entered too, so that later repeats can start there.
            for (int i = 0; i < bestLength; ++i) insert(at + i);
            at += bestLength;
        } else {
            LiteralOrLength(bits, data[at]);
            insert(at);
            ++at;
        }
    }
    LiteralOrLength(bits, 256);  // end of block
    bits.Flush();

    uint32_t adler = Adler32(data);
    // zlib stores the checksum of the unpacked data high byte first.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
    return out;
}
