#pragma once
// The wish lanterns of a map: 36 lanterns numbered 1..36, each lit with its owner's name and a wish text.
// Made by the lanterns' start message and freed at their end; the scene shows what it holds.
#include <array>
#include <cstdint>
#include <string>

class Tmirv_WhishLightHandler {
public:
    static constexpr int32_t LanternCount = 36;
    struct Lantern {
        std::string owner, wish;
        bool lit = false;
    };
    ~Tmirv_WhishLightHandler();
    // Lantern 1..36; null for another number.
    Lantern* At(int32_t number);
    void RemoveAll();

    std::array<Lantern, LanternCount> lanterns;
    bool ownLantern = false;
    int32_t editing = 0;
};
