#pragma once
// Master and apprentice messages of type 185 (sub-codes 12 to 30): the arts a master teaches, the
// answers to taking and becoming an apprentice, warning letters, expulsion, the apprentice list, the
// learning conditions, the art limits and the sect's features. Each routine takes the payload after the
// sub-code.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the controller keeps between the messages: the player who asked or offered and the sect's
// features.
struct ApprenticeState {
    int32_t counterpartId = 0;
    std::string counterpartName;
    bool featuresKnown = false;
    std::array<int32_t, 10> features{};
};
ApprenticeState& TheApprenticeState();

// Sub-codes 12 to 28 and 30 (29, the character flags, has its own handler); false for other codes.
bool HandleApprenticeMessage(uint8_t sub, std::string_view payload);
