#pragma once
// The figure a disguise code shows: a few costume codes stand for NPC 41087, codes 1..13 map to the
// player figures, other codes up to 10000 are figures, and higher codes are NPC numbers whose figure is
// shown (the code itself when the NPC has no record).
#include <cstdint>

uint16_t DisguiseFigure(uint16_t code);
