#pragma once
// The practice server's side of the world map: its own reader of the map request (the one byte 122) and
// the marks it answers with (149: up to ten records of u16 map, u16 x, u16 y): where each player in the
// world stands, then the practice world's fixed places (the hall, the sea headquarters' island).
#include <cstdint>
#include <string>
#include <vector>

struct PracticeMapPlace {
    uint16_t map = 0, x = 0, y = 0;
};

// True for exactly the one byte 122.
bool IsWorldMapRequest(const std::string& message);

// The 149 for the players' places (first ten kept, the asker's own left out) and the fixed places after
// them, never more than ten records.
std::string WorldMapMarks(const std::vector<PracticeMapPlace>& players);
