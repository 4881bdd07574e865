#pragma once
// The practice server's light-foot leap. A leap request (159, sub-code 7: own x, own y, target x,
// target y, 16 bits each) moves the leaper to the target; the leaper and the other players of its scene
// are told by 172 sub-code 11 (i32 id, u16 from x, from y, to x, to y, i32 horse value 0), which makes
// the character jump there.
#include <cstdint>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

struct PracticeLeap {
    uint16_t fromX = 0, fromY = 0, toX = 0, toY = 0;
};

// The request read, or nothing for an unreadable one, a leap onto its own cell or one longer than the
// widest leap a player can have (40 cells of 16 pixels, columns and rows summed).
bool ReadPracticeLeap(std::string_view request, PracticeLeap& leap);
// The jump as the leaper and the players beside it in its scene hear it.
std::vector<PracticeRelay> RelayPracticeLeap(int32_t leaperId, const PracticeLeap& leap, std::vector<int32_t> scene);
