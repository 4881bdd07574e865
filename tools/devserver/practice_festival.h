#pragma once
// The practice server's festival in the lantern hall, on its own schedule: a player of a festival account
// who walks into the hall is showered with money bags a moment later (184/4), and once they are down a
// chest bursts open beside him and throws its items around him (169/211). Both land as ground items the
// client makes of them. The chat commands of practice_fireworks.h and practice_shows.h send a shower and
// a chest of the same shape at once wherever the speaker stands.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_shows.h"

// The festival's accounts: any whose name holds this (the other accounts meet the hall as it stands).
inline constexpr char PracticeFestivalAccountMark[] = "festival";
bool IsPracticeFestivalAccount(std::string_view account);

// Twelve money bags on a ring around (x, y) (184/4, shower type 2), of the two items taken in turn.
std::string PracticeMoneyShower(uint16_t x, uint16_t y, uint16_t firstBag = 31129, uint16_t secondBag = 31128);
// A chest thrown open at (x, y): its items fly to their places around it (169/211, mode 0).
std::string PracticeChestThrown(uint16_t x, uint16_t y, const std::vector<PracticeChestItem>& items = PracticeChestItems());

// What the festival throws: items of the practice table, whose records name their ground pictures, so
// they lie visibly where they land.
inline constexpr uint16_t PracticeFestivalBags[2] = {20001, 21002};
const std::vector<PracticeChestItem>& PracticeFestivalChestItems();

// One player's festival: what is still to come and when.
class PracticeFestival {
public:
    // How long after the player came in the shower falls and the chest bursts: the bags take about six
    // seconds to fall and hop down, so the chest's items fly over a quiet ground.
    static constexpr int64_t ShowerAfterMs = 1000;
    static constexpr int64_t ChestAfterMs = 9000;
    // The player entered `map` at (x, y) at `now`: in the lantern hall the festival starts again, anywhere
    // else whatever was still to come is dropped.
    void Entered(uint16_t map, uint16_t x, uint16_t y, int64_t now);
    // The messages whose time has come, each once.
    std::vector<std::string> Due(int64_t now);

private:
    int64_t showerAt_ = -1, chestAt_ = -1;
    uint16_t x_ = 0, y_ = 0;
};
