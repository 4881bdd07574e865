#pragma once
// The own character.
#include <array>
#include <cstdint>

class Tzor_Role {
public:
    ~Tzor_Role();

    // True when any of the seven belt-bag slots holds an item.
    bool HasBeltItems() const;

    int32_t id = 0;
    std::array<uint16_t, 7> beltItems{};  // item numbers, 0 = empty
};
