#pragma once
// The material bag (item 58099) carries up to 65 pairs of item number and count with it. The table is
// the own character's and ends with it; it is emptied when the bag goes into the bank.
#include <array>
#include <cstddef>
#include <cstdint>

struct MaterialBag {
    static constexpr size_t Pairs = 65;
    std::array<std::array<uint16_t, 2>, Pairs> pairs{};  // item number, count
    void Clear() { pairs.fill({}); }
};
MaterialBag& TheMaterialBag();
