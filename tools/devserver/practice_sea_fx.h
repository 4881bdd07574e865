#pragma once
// The practice server's sea-battle effects: the chat command `/seahit <ship type 1..8> <hit kind 0..1>`
// lands a shot (186/52) on the sailor's own ship where this server last placed it, so every row of the
// client's hit table can be seen burning on a ship of that type. `/setsail` tells the sailor that the own
// ship has set out (186/25 with state 1), which lets the player go on its deck.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PracticeSeaHit {
    uint8_t shipType = 0, hitKind = 0;
};

// The command at the end of a chat request; nothing for any other line or an argument out of range.
std::optional<PracticeSeaHit> ReadPracticeSeaHit(std::string_view request);
// 186/52 as the server writes it: shot id, x and y (+30,000), the hit ship, its type and the hit kind.
std::string PracticeSeaHitMessage(uint16_t shotId, uint16_t x, uint16_t y, int32_t shipId, uint8_t shipType, uint8_t hitKind);

// The `/setsail` command at the end of a chat request.
bool ReadPracticeSetSail(std::string_view request);
// 186/25 as the server writes it: 1 the ship sets out, anything else the voyage ends.
std::string PracticeSetSailMessage(uint8_t state);
