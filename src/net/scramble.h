#pragma once
// The seven scramble variants of the wire, shared by both directions, and their exact inverses.
// A variant number above 6 leaves the bytes as they are.
#include <cstdint>
#include <string>

struct ScrambleKeys {
    uint8_t k1 = 0, k2 = 0, k3 = 0;
};

void EncodeVariant(int variant, std::string& bytes, ScrambleKeys keys);
void DecodeVariant(int variant, std::string& bytes, ScrambleKeys keys);
