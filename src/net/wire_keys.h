#pragma once
// The values that client, practice server and data kit share on the wire. They all derive from one
// setting ([Wire] Key in setting\Setting.ini), so no key is built into the code: the generator below,
// seeded with that key, deals the scramble constants, the type substitution table and the two send
// marker tables; seeded with a connection seed, it picks the scramble variant and the marker position.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The wire's generator: each draw steps s := s * 134775813 + 1 (mod 2^32), then gives s * n / 2^32.
class WireRandom {
public:
    explicit WireRandom(uint32_t seed) : state_(seed) {}
    uint32_t Draw(uint32_t n) {
        state_ = state_ * 134775813u + 1u;
        return static_cast<uint32_t>((static_cast<uint64_t>(state_) * n) >> 32);
    }

private:
    uint32_t state_;
};

constexpr int MarkerRows = 10;
constexpr int MarkerColumns = 110;

struct WireTables {
    uint32_t key = 0;
    uint8_t k1 = 0, k2 = 0, k3 = 0;
    // typeSub[t] is the wire value of type t (1..255); typeSub[0] = 0. typeUnsub is its inverse.
    std::array<uint8_t, 256> typeSub{};
    std::array<uint8_t, 256> typeUnsub{};
    // Send markers at [row][column]; the two entries of one position have the same length.
    std::array<std::array<std::string, MarkerColumns>, MarkerRows> shortMarkers;
    std::array<std::array<std::string, MarkerColumns>, MarkerRows> longMarkers;
    // Drawn after the marker tables, so the values before them stay as they were: the client proof's
    // two fixed values and the automatic combining's verification value.
    uint32_t proofFirst = 0, proofSecond = 0;
    uint32_t autoCombineValue = 0;
    // Drawn last: the catch-the-man score's mask (net/catch_rule.h).
    uint16_t catchManMask = 0;
};

WireTables MakeWireTables(uint32_t key);
// The tables of the key currently in the settings (rebuilt when that key changes).
const WireTables& TheWireTables();

// The type that a long first reply's two seed bytes stand for.
uint8_t TakeSeededType(uint16_t seed);

// Picks the scramble variant and marker position from a connection seed and makes the check bytes.
class CheckValueSource {
public:
    void Rekey(uint32_t seed);
    uint32_t Seed() const { return c_; }
    uint8_t Variant() const { return variant_; }
    uint8_t Row() const { return row_; }
    uint8_t Column() const { return column_; }
    // (sum of every byte before the check byte, plain type byte included, + c) mod 256.
    uint8_t CheckByte(std::string_view messageSoFar) const;

private:
    uint32_t c_ = 0;
    uint8_t variant_ = 0;
    uint8_t row_ = 0;
    uint8_t column_ = 0;
};
