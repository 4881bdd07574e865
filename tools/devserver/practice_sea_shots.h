#pragma once
// The practice server's thrown snowballs. A throw request [152][160] (x, y) gives the ball a number and
// tells everyone in the world that the thrower threw it (184/160); the thrower's landing report
// [152][161] (id, x + c, y + c, c, hit id) is judged here: the ball must be one this thrower threw and
// has not landed, and the named character counts as hit only when it stands where the ball came down.
// Everyone then sees the burst (184/161). Every message sent is logged with its exact bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devserver/practice_party.h"

class PracticeSnowballs {
public:
    struct Answer {
        std::string log;  // empty: not a snowball request
        std::vector<PracticeRelay> relays;
    };
    struct Character {
        int32_t id = 0;
        int32_t x = 0, y = 0;
    };
    // A hit counts when the character's body point (5 px right, 40 px up) lies within this of the landing.
    static constexpr int32_t HitReach = 100;

    // message: the request as it came, type byte first. characters: everyone in the world with their place.
    Answer Request(int32_t sender, const std::string& message, const std::vector<Character>& characters);

    static std::string Thrown(int32_t thrower, uint16_t id, uint16_t x, uint16_t y);  // 184/160
    static std::string Burst(uint16_t id, int32_t x, int32_t y, int32_t hit);       // 184/161

private:
    std::map<uint16_t, int32_t> flying_;  // ball number -> thrower
    uint16_t nextId_ = 1;
};
