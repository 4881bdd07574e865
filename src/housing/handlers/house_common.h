#pragma once
// What the housing messages share: the notice line, the money, names from the player directory and the
// item table, the checked reading of amounts that may not be negative, the area names of the housing
// maps.
#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace house {

// A notice line in colour 0 (an empty text adds an empty line).
void Notice(const std::string& text);
// The carried money := value.
void SetMoney(uint32_t money);
uint32_t Money();
// An amount that is kept as a non-negative value: a negative one ends the message (RangeError).
int32_t NonNegative(bytes::Cursor& in);
// The name of a player in the directory; empty for one not in it.
std::string PlayerName(int32_t id);
std::string ItemName(uint16_t item);
// The own character's map number (0 when there is none) and the scene kind.
int32_t OwnMap();
int32_t OwnId();
uint8_t SceneKind();
// The plot number of the own character's map: its digits from the fourth on (at most two) as n,
// then (n + 1) div 2. On a house floor map this is the house's plot.
int32_t OwnPlotIndex();

}  // namespace house

// The village or town name of a housing map; any other number leaves the text as it was.
void GetHousingAreaName(uint16_t map, std::string& text);
