#pragma once
// The famous-sect battle's two fixed tables: the 20 famous fighters a player hires with the war chest
// and the 8 battle items the war chest buys. The fighters' names and special skills are our own texts.
#include <array>
#include <cstdint>
#include <string>

struct FamousFighterRecord {
    const char* name;        // UTF-8 source text; NameOf gives the GBK bytes
    const char* specialSkill;
    int32_t hitPoints;
    uint8_t cost;            // in war chest
    uint16_t figure;
};

struct WarChestShopItem {
    uint32_t item;
    uint16_t price;          // in war chest
};

namespace famous {
inline constexpr int32_t FighterCount = 20, ShopItemCount = 8;
// Fighter 1..20; null outside that range.
const FamousFighterRecord* Fighter(int32_t number);
// The fighter's name and special skill as GBK text; empty outside 1..20.
std::string FighterName(int32_t number);
std::string FighterSkill(int32_t number);
// Shop item 1..8; null outside that range.
const WarChestShopItem* ShopItem(int32_t number);
}  // namespace famous
