#include "media/lzss.h"

#include <cstddef>
#include <cstring>

#include "base/bytes.h"

namespace {

constexpr uint8_t Signature[4] = {0x56, 0x8D, 0x0F, 0x20};
constexpr unsigned RingSize = 4096;
constexpr unsigned RingStart = RingSize - 18;
constexpr uint8_t RingFill = 0x20;

bool HasHeader(const uint8_t* block, int32_t length) {
    return block && length >= LzssHeaderSize && std::memcmp(block, Signature, sizeof Signature) == 0;
}

}  // namespace

int32_t ReadPackHeader(const uint8_t* block, int32_t length) {
    if (!HasHeader(block, length)) return 0;
    bytes::Cursor header(std::string_view(reinterpret_cast<const char*>(block), LzssHeaderSize), sizeof Signature);
    return header.I32();
}

// The ring is not kept: the output itself is the history. A reference to ring position p, made when k
// bytes have been written, reads the byte written d = (4078 + k - p) mod 4096 places back (4096 when that
// is 0), and a byte from before the start of the output is one of the ring's initial spaces. This gives
// the ring's results byte for byte, overlapping copies included, and lets whole matches move at once.
namespace {

// A group of eight items reads at most 17 bytes and writes at most 144; the wide copies below may write
// up to 23 bytes past a match's start. With this much room left a group needs no checks of its own.
constexpr std::ptrdiff_t GroupInput = 17;
constexpr std::ptrdiff_t GroupRoom = 144 + 8;

inline std::ptrdiff_t Distance(unsigned b0, unsigned b1, std::ptrdiff_t written) {
    unsigned p = b0 | ((b1 & 0xF0u) << 4);
    auto d = static_cast<std::ptrdiff_t>((RingStart + static_cast<unsigned>(written) - p) & (RingSize - 1));
    return d == 0 ? RingSize : d;
}

// Copies n bytes from d bytes back, as the ring would: a source that overlaps the bytes being written
// repeats them. Bytes before the start of the output are spaces.
inline void CopyBack(uint8_t* output, uint8_t* o, std::ptrdiff_t d, std::ptrdiff_t n) {
    std::ptrdiff_t written = o - output;
    if (d > written) {
        for (std::ptrdiff_t j = 0; j < n; ++j) {
            std::ptrdiff_t from = written + j - d;
            o[j] = from < 0 ? RingFill : output[from];
        }
        return;
    }
    const uint8_t* src = o - d;
    if (d >= n) {
        std::memcpy(o, src, static_cast<size_t>(n));
    } else {
        for (std::ptrdiff_t j = 0; j < n; ++j) o[j] = src[j];
    }
}

}  // namespace

int32_t LzssDecode(int32_t packedLength, const uint8_t* packed, uint8_t* output, int32_t capacity) {
    if (!packed || !output || packedLength <= 0 || capacity <= 0) return 0;
    const uint8_t* in = packed + (HasHeader(packed, packedLength) ? LzssHeaderSize : 0);
    const uint8_t* const end = packed + packedLength;
    uint8_t* o = output;
    uint8_t* const oend = output + capacity;

    // Whole groups far from both ends: no bounds checks per item, matches copied eight bytes at a time
    // (possibly writing a few bytes past the match, which later items overwrite).
    while (end - in >= GroupInput && oend - o >= GroupRoom) {
        unsigned flags = *in++;
        if (flags == 0xFF) {
            std::memcpy(o, in, 8);
            in += 8;
            o += 8;
            continue;
        }
        for (int item = 0; item < 8; ++item, flags >>= 1) {
            if (flags & 1) {
                *o++ = *in++;
                continue;
            }
            unsigned b0 = in[0], b1 = in[1];
            in += 2;
            std::ptrdiff_t n = static_cast<std::ptrdiff_t>(b1 & 0x0Fu) + 3;
            std::ptrdiff_t d = Distance(b0, b1, o - output);
            if (d >= 8 && d <= o - output) {
                const uint8_t* src = o - d;
                // Each eight-byte step reads only bytes that are already final, since d >= 8.
                std::memcpy(o, src, 8);
                if (n > 8) std::memcpy(o + 8, src + 8, 8);
                if (n > 16) std::memcpy(o + 16, src + 16, 8);
            } else if (d == 1 && o > output) {
                std::memset(o, o[-1], static_cast<size_t>(n));
            } else {
                CopyBack(output, o, d, n);
            }
            o += n;
        }
    }

    // The last groups, checked item by item.
    while (in < end) {
        unsigned flags = *in++;
        for (int item = 0; item < 8; ++item, flags >>= 1) {
            if (flags & 1) {
                if (in >= end || o >= oend) return static_cast<int32_t>(o - output);
                *o++ = *in++;
                continue;
            }
            if (end - in < 2) return static_cast<int32_t>(o - output);
            unsigned b0 = in[0], b1 = in[1];
            in += 2;
            std::ptrdiff_t n = static_cast<std::ptrdiff_t>(b1 & 0x0Fu) + 3;
            std::ptrdiff_t d = Distance(b0, b1, o - output);
            bool full = n > oend - o;
            if (full) n = oend - o;
            CopyBack(output, o, d, n);
            o += n;
            if (full) return static_cast<int32_t>(o - output);
        }
    }
    return static_cast<int32_t>(o - output);
}

bool UnpackLzss(std::string_view block, std::string& out) {
    out.clear();
    const auto* bytes = reinterpret_cast<const uint8_t*>(block.data());
    if (block.size() > 0x7FFFFFFFu) return false;
    auto length = static_cast<int32_t>(block.size());
    if (!HasHeader(bytes, length)) return false;
    int32_t unpacked = ReadPackHeader(bytes, length);
    // A group of 17 bytes (a flag and eight references) unpacks to at most 144.
    int64_t stream = length - LzssHeaderSize;
    if (unpacked < 0 || unpacked > (stream / 17 + 1) * 144) return false;
    out.resize(static_cast<size_t>(unpacked));
    int32_t got = LzssDecode(length, bytes, reinterpret_cast<uint8_t*>(out.data()), unpacked);
    if (got != unpacked) {
        out.clear();
        return false;
    }
    return true;
}
