#include "support/lzss_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {
namespace {
constexpr int RingSize = 4096;
constexpr int MaxMatch = 18;
constexpr int MinMatch = 3;
// Matches reach back no further than the ring less the look-ahead, as the classic packer does.
constexpr int MaxDistance = RingSize - MaxMatch;
constexpr int HashBits = 14;

unsigned Hash3(const unsigned char* p) {
    return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & ((1u << HashBits) - 1);
}
}  // namespace

std::string PackLzss(std::string_view data, bool withHeader) {
    std::string out;
    out.reserve(8 + data.size() + data.size() / 8 + 1);
    if (withHeader) {
        out.append("\x56\x8D\x0F\x20", 4);
        PutInt32(out, static_cast<int32_t>(data.size()));
    }
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    const int size = static_cast<int>(data.size());
    // The chains' heads outlive the call: a sprite's frames are packed one small block at a time, and
    // clearing 16K heads for each cost more than packing it. A head counts only when stamped with this
    // call's number; any other reads as empty, as a fresh table would.
    thread_local std::vector<int> head(1u << HashBits, -1);
    thread_local std::vector<uint32_t> stamp(1u << HashBits, 0);
    thread_local uint32_t call = 0;
    if (++call == 0) {
        std::fill(stamp.begin(), stamp.end(), 0);
        call = 1;
    }
    auto headOf = [&](unsigned h) { return stamp[h] == call ? head[h] : -1; };
    // Every link read was written by this call's inserts, so the links need no clearing either.
    thread_local std::vector<int> prev;
    if (prev.size() < static_cast<size_t>(size)) prev.resize(static_cast<size_t>(size));
    auto insert = [&](int pos) {
        if (pos + MinMatch > size) return;
        unsigned h = Hash3(d + pos);
        prev[static_cast<size_t>(pos)] = headOf(h);
        head[h] = pos;
        stamp[h] = call;
    };

    size_t flagAt = 0;
    int item = 8;
    auto startItem = [&](bool literal) {
        if (item == 8) {
            flagAt = out.size();
            out.push_back('\0');
            item = 0;
        }
        if (literal) out[flagAt] = static_cast<char>(out[flagAt] | (1 << item));
        ++item;
    };

    int pos = 0;
    while (pos < size) {
        int bestLen = 0, bestAt = -1;
        if (pos + MinMatch <= size) {
            int limit = std::min(MaxMatch, size - pos);
            int chain = 64;
            for (int cand = headOf(Hash3(d + pos)); cand >= 0 && pos - cand <= MaxDistance && chain-- > 0;
                 cand = prev[static_cast<size_t>(cand)]) {
                int len = 0;
                while (len < limit && d[cand + len] == d[pos + len]) ++len;
                if (len > bestLen) {
                    bestLen = len;
                    bestAt = cand;
                    if (len == limit) break;
                }
            }
        }
        if (bestLen >= MinMatch) {
            startItem(false);
            // Ring position of output byte bestAt.
            int ring = (RingSize - MaxMatch + bestAt) % RingSize;
            out.push_back(static_cast<char>(ring & 0xFF));
            out.push_back(static_cast<char>(((ring >> 4) & 0xF0) | (bestLen - MinMatch)));
            for (int i = 0; i < bestLen; ++i) insert(pos + i);
            pos += bestLen;
        } else {
            startItem(true);
            out.push_back(static_cast<char>(d[pos]));
            insert(pos);
            ++pos;
        }
    }
    return out;
}

int32_t ReferenceLzssDecode(int32_t packedLength, const uint8_t* packed, uint8_t* output, int32_t capacity) {
    std::array<uint8_t, RingSize> ring;
    ring.fill(0x20);
    int r = RingSize - MaxMatch;
    unsigned flags = 0;
    int32_t in = 0, out = 0;
    if (packedLength >= 8 && std::memcmp(packed, "\x56\x8D\x0F\x20", 4) == 0) in = 8;
    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= packedLength) break;
            flags = packed[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= packedLength || out >= capacity) break;
            uint8_t c = packed[in++];
            output[out++] = c;
            ring[static_cast<size_t>(r)] = c;
            r = (r + 1) & (RingSize - 1);
        } else {
            if (packedLength - in < 2) break;
            int p = packed[in] | ((packed[in + 1] & 0xF0) << 4);
            int n = (packed[in + 1] & 0x0F) + MinMatch;
            in += 2;
            for (int k = 0; k < n; ++k) {
                if (out >= capacity) return out;
                uint8_t c = ring[static_cast<size_t>((p + k) & (RingSize - 1))];
                output[out++] = c;
                ring[static_cast<size_t>(r)] = c;
                r = (r + 1) & (RingSize - 1);
            }
        }
    }
    return out;
}

}  // namespace fixtures
