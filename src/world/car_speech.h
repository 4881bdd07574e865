#pragma once
// What a follower car says when clicked: passengers tell where they come from and go to (the own
// passengers also how the escort stands), bodyguards talk about the season, the festivals of the game
// calendar and martial lore, or say whose bodyguard they are. The lines are GBK.
#include <cstdint>
#include <functional>
#include <string>

class Tzor_Car;

// A uniform value in 0 .. n-1.
using SpeechRandom = std::function<uint32_t(uint32_t n)>;

struct CarSpeechFacts {
    bool ownCar = false;     // the owner is the own character
    int32_t wearLevel = -1;  // the own role's wear level of the bag item of the car's kind; -1 none
    std::string ownerName;   // GBK
    int32_t month = 0;       // game calendar, 0..11
    int32_t day = 0;         // 0..29
    bool ownerOnCart = false;  // the owner rides a scheduled cart
};

// Each gives a line or the empty text.
std::string PickRouteLine(int32_t kind, const CarSpeechFacts& facts, const SpeechRandom& random);
std::string PickCapitalRouteLine(int32_t kind, const CarSpeechFacts& facts, const SpeechRandom& random);
std::string PickGentryRouteLine(int32_t kind, int32_t variant, const CarSpeechFacts& facts, const SpeechRandom& random);
std::string PickBodyguardLine(const CarSpeechFacts& facts, const SpeechRandom& random);
// The line a car of the placement class and kind says when clicked (empty: it says nothing).
std::string PickCarLine(int32_t placementClass, int32_t kind, const CarSpeechFacts& facts, const SpeechRandom& random);

// The click on a car: reads its owner, the own role and the game calendar, and says the line it picks.
void TalkCar(Tzor_Car& car, const SpeechRandom& random);
