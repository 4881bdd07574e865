#include "net/scramble.h"

// Positions below are 1-based, as the variants are defined; b(i) is the byte at position i.
namespace {

struct Bytes {
    std::string& s;
    unsigned char& operator()(size_t i) { return reinterpret_cast<unsigned char&>(s[i - 1]); }
    size_t size() const { return s.size(); }
};

// XOR each position from `from` on with k1 at odd positions and k2 at even ones.
void AlternateTail(Bytes& b, size_t from, uint8_t odd, uint8_t even) {
    for (size_t i = from; i <= b.size(); ++i) b(i) ^= (i % 2 == 1) ? odd : even;
}

// Variants 0 and 1: a chain at distance d, then the last d bytes XOR k1, k2(, k3).
void ChainEncode(Bytes& b, size_t d, ScrambleKeys k) {
    size_t L = b.size();
    const uint8_t key[3] = {k.k1, k.k2, k.k3};
    if (L <= d) {
        for (size_t i = 1; i <= L; ++i) b(i) ^= key[i - 1];
        return;
    }
    for (size_t i = 1; i <= L - d; ++i) b(i) ^= b(i + d);
    for (size_t j = 0; j < d; ++j) b(L - d + 1 + j) ^= key[j];
}

void ChainDecode(Bytes& b, size_t d, ScrambleKeys k) {
    size_t L = b.size();
    const uint8_t key[3] = {k.k1, k.k2, k.k3};
    if (L <= d) {
        for (size_t i = 1; i <= L; ++i) b(i) ^= key[i - 1];
        return;
    }
    for (size_t j = 0; j < d; ++j) b(L - d + 1 + j) ^= key[j];
    for (size_t i = L - d; i >= 1; --i) b(i) ^= b(i + d);
}

void Variant2(Bytes& b, ScrambleKeys k, bool decode) {
    size_t L = b.size();
    if (L == 0) return;
    if (L == 1) {
        b(1) ^= k.k1;
        return;
    }
    size_t last = (L % 2 == 0) ? L : L - 1;
    auto step = [&](size_t i) {
        if (i % 2 == 1)
            b(i) ^= b(i + 1);
        else if (i % 4 == 2)
            b(i) ^= k.k1;
        else
            b(i) ^= k.k2;
    };
    if (!decode) {
        for (size_t i = 1; i <= last; ++i) step(i);
        if (L % 2 == 1) b(L) ^= k.k3;
    } else {
        if (L % 2 == 1) b(L) ^= k.k3;
        for (size_t i = last; i >= 1; --i) step(i);
    }
}

// A string shorter than four bytes is all tail.
void Variant3(Bytes& b, ScrambleKeys k, bool decode) {
    size_t L = b.size();
    size_t M = L - L % 4;
    const uint8_t key[3] = {k.k1, k.k2, k.k3};
    auto step = [&](size_t i) {
        if (i % 4 != 0)
            b(i) ^= b(i + 1);
        else
            b(i) ^= k.k1;
    };
    auto tail = [&] {
        for (size_t j = 0; M + 1 + j <= L; ++j) b(M + 1 + j) ^= key[j];
    };
    if (!decode) {
        for (size_t i = 1; i <= M; ++i) step(i);
        tail();
    } else {
        tail();
        for (size_t i = M; i >= 1; --i) step(i);
    }
}

void Variant4(Bytes& b, ScrambleKeys k, bool decode) {
    size_t L = b.size();
    if (L <= 2) {
        if (L >= 1) b(1) ^= k.k1;
        if (L >= 2) b(2) ^= k.k2;
        return;
    }
    size_t M = L - L % 3;
    auto tail = [&] {
        if (M + 1 <= L) b(M + 1) ^= k.k1;
        if (M + 2 <= L) b(M + 2) ^= k.k2;
    };
    if (!decode) {
        for (size_t i = 1; i < M; i += 3) {
            b(i + 2) ^= b(i + 1);
            b(i + 1) ^= b(i);
            b(i) ^= k.k2;
        }
        tail();
    } else {
        tail();
        for (size_t i = M - 2; i >= 1; i -= 3) {
            b(i) ^= k.k2;
            b(i + 1) ^= b(i);
            b(i + 2) ^= b(i + 1);
            if (i < 3) break;
        }
    }
}

// Variants 5 and 6: each whole group of four bytes goes through its own steps, then every byte after
// the last whole group is XORed with `odd` at odd positions and `even` at even ones (a string shorter
// than four bytes is all tail). Groups and tail never share a byte, so their order does not matter.
template <class Group>
void Groups4(Bytes& b, uint8_t odd, uint8_t even, Group group) {
    const size_t M = b.size() - b.size() % 4;
    for (size_t i = 1; i < M; i += 4) group(b(i), b(i + 1), b(i + 2), b(i + 3));
    AlternateTail(b, M + 1, odd, even);
}

using Byte = unsigned char;

void Variant5(Bytes& b, ScrambleKeys k, bool decode) {
    Groups4(b, k.k1, k.k2, [&](Byte& b1, Byte& b2, Byte& b3, Byte& b4) {
        if (!decode) {
            b1 ^= b3;
            b2 ^= b4;
            b3 ^= b2;
            b4 ^= k.k1;
        } else {
            b4 ^= k.k1;
            b3 ^= b2;
            b2 ^= b4;
            b1 ^= b3;
        }
    });
}

void Variant6(Bytes& b, ScrambleKeys k, bool decode) {
    Groups4(b, k.k2, k.k3, [&](Byte& b1, Byte& b2, Byte& b3, Byte& b4) {
        if (!decode) {
            b1 ^= b4;
            b2 ^= b3;
            b3 ^= b1;
            b4 ^= b2;
        } else {
            b4 ^= b2;
            b3 ^= b1;
            b2 ^= b3;
            b1 ^= b4;
        }
    });
}

void Apply(int variant, std::string& s, ScrambleKeys k, bool decode) {
    Bytes b{s};
    switch (variant) {
        case 0: decode ? ChainDecode(b, 2, k) : ChainEncode(b, 2, k); break;
        case 1: decode ? ChainDecode(b, 3, k) : ChainEncode(b, 3, k); break;
        case 2: Variant2(b, k, decode); break;
        case 3: Variant3(b, k, decode); break;
        case 4: Variant4(b, k, decode); break;
        case 5: Variant5(b, k, decode); break;
        case 6: Variant6(b, k, decode); break;
        default: break;
    }
}

}  // namespace

void EncodeVariant(int variant, std::string& bytes, ScrambleKeys keys) { Apply(variant, bytes, keys, false); }
void DecodeVariant(int variant, std::string& bytes, ScrambleKeys keys) { Apply(variant, bytes, keys, true); }
