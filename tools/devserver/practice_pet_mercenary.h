#pragma once
// The practice account's mercenaries: one hired and following from the start, up to four kept. The
// mercenary requests ([151] sub-types 1, 3..6 and 26) are read here and answered with message 183.
#include <cstdint>
#include <string>
#include <vector>

struct PracticeMercenary {
    uint8_t type = 1;  // 1..10
    std::string name;
    uint8_t level = 1, mode = 0;
    int32_t experience = 0, qi = 0, maxQi = 0;
};

struct PracticeMercenaryState {
    std::vector<PracticeMercenary> kept;  // at most four, slot n is kept[n - 1]
    uint8_t following = 0;                // 0 none
    int32_t money = 50'000;
};
PracticeMercenaryState& ThePracticeMercenaries();
// Back to the one starting mercenary.
void ResetPracticeMercenaries();

// What the client hears on entering the world: the kept list (refresh variant) and the follower.
std::vector<std::string> PracticeMercenaryGreeting();
// The answers to one client message (empty when it is no mercenary request or does not read cleanly).
std::vector<std::string> AnswerMercenaryRequest(const std::string& request);
