#pragma once
// What the practice walkers bring along: an escort cart, a bodyguard companion and a pet, told to every
// client in the view entries (cargo kind, companion kind and name, pet kind and name) as a real server
// tells them of another player's followers.
#include <cstdint>
#include <string>

struct WalkerFollowers {
    uint16_t cargo = 0;
    uint16_t companion = 0;
    std::string companionName;  // UTF-8 here, GBK on the wire
    uint16_t pet = 0;
    std::string petName;
};

// The followers of a practice walker; none for other ids.
WalkerFollowers PracticeWalkerFollowers(int32_t walkerId);
// Writes them into a 90-byte view entry (cargo at 60, companion at 63 with its name at 65, pet at 76 with
// its name at 78); an entry of another size is left alone.
void PutWalkerFollowers(std::string& viewEntry, const WalkerFollowers& followers);
