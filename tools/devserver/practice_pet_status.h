#pragma once
// The practice account's pet and the server side of the pet status and growth point windows: on entry
// the pet list (183/22) and the current pet (183/14); the window's requests (type 151) answered with
// the pet's new values: feeding (13, 14, 15 → 183/17 and 183/24), growth points (18 → 183/16), scold
// and punish (17, 16 → 183/21, 183/20), rename (8 → 183/11), the window's opening (25 → 183/24). The
// server keeps the pet per character, reads the requests with its own cursor and refuses what does
// not fit (points it has not got, a name longer than 10 bytes).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PracticePet {
    uint16_t kind = 52009;
    std::string name;  // GBK
    uint8_t tameness = 45, satiety = 40, fatigue = 20;
    uint8_t learning = 10, strength = 12, stamina = 14, speed = 16;
    uint8_t moodValue = 80, sick = 0, growthPoints = 5;
    int32_t growth = 300;
    // --- skills and money (the skill, life-skill choice and money windows) ---
    // innate skill, then life skills 1..6; the sell and deliver errands are learnt from the start
    std::array<int32_t, 7> experiences{20, 30, 0, 0, 0, 10, 0};
    int32_t money = 0;
};

// The pet's whole attribute block (183/24).
std::string PracticePetAttributes(const PracticePet& p);
// The pet of a character id, made on first use.
PracticePet& PracticePetOf(int32_t ownId);
// What the server sends a character entering the world about its pet. Only the pet keepers' accounts
// (names beginning "testerpet") have one, so that the other practice scenes look as they always did.
std::vector<std::string> PracticePetGreeting(int32_t ownId, const std::string& account);
// The answers to one type-151 request (type byte first); none for other requests.
std::vector<std::string> AnswerPetRequest(int32_t ownId, const std::string& request);
// One log line naming the request's bytes in hex (a pet request carries no secret).
std::string DescribePetRequest(const std::string& request);
