#pragma once
// Message 190: the martial-arts copy book, loading and unloading a gun, the hearts between two partners
// with the question of a child, the answer to a player search, and sub-codes that other routines take
// (the mail reject list, battle and gun rules, the lifelong NPC sect, effect expiries, inlays). The body
// starts with its sub-code; unlisted sub-codes are dropped.
#include <cstdint>
#include <string>

void HandleCoupleAndStudyMessage(const std::string& body);

// Bullets for a gun: one bag item of this number and uses per loaded shot.
inline constexpr uint16_t BulletItem = 58214;
inline constexpr uint8_t BulletUses = 200;
// The shots a gun's item value holds: bits 2..7 the shots remaining, bits 10..15 the shots loaded.
inline constexpr uint8_t GunShotsRemaining(uint16_t value) { return static_cast<uint8_t>((value & 0xFF) >> 2); }
inline constexpr uint8_t GunShotsLoaded(uint16_t value) { return static_cast<uint8_t>(value >> 10); }

// The player-search answer's place text after the found player's name, by map.
std::string SearchPlaceText(uint16_t map);
