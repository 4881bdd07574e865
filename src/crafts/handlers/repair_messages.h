#pragma once
// Type 189 sub-codes 11 to 17: one player repairs another's advanced equipment and tools with crystals.
// Both sides hold the repair window, which the server keeps in step; a refusal or a cancellation on any
// step closes it on both sides. Each routine takes the body after the sub-code; a negative id, price or
// value ends the message with a RangeError. Messages that find no repair window change no grid, but a
// cancellation still tells the player and clears the repair flags.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/stalls/vosk_compos.h"

struct RepairCell {
    uint16_t item = 0, value = 0;
    uint8_t state = 0;
    bool operator==(const RepairCell&) const = default;
};

// What the repair window holds: the item to repair, the tools and the crystals (the first tab of each
// grid), the price editor's text and the repaired item's composition recipe record.
struct RepairSession {
    bool open = false;
    std::vector<RepairCell> item, tools, crystals;
    std::string priceText;
    RecipeRecord recipe{};  // product 0 while the item has no recipe
};
// Present from the offer until the repair closes; null otherwise.
RepairSession* TheRepairSession();

void HandleRepairOffer(const std::string& rest);
void HandleRepairItemPlaced(const std::string& rest);
void HandleRepairToolPlaced(const std::string& rest);
void HandleRepairToolRemoved(const std::string& rest);
void HandleRepairCrystal(const std::string& rest);
void HandleRepairPrice(const std::string& rest);
void HandleRepairEnd(const std::string& rest);
// Clears both repair flags and closes the window (also when the game stage ends).
void CloseRepair();
