#pragma once
// The eight organisation headquarters, ids 1..8, by name, and the headquarters a map belongs to.
#include <cstdint>
#include <string>

// The name of headquarters 1..8; empty for any other id.
const std::string& HeadquartersName(int32_t id);
// Maps 9606..9613 are headquarters 1..8 and maps 9601..9605 headquarters 1..5; 0 for any other map.
int32_t HeadquartersOfMap(int32_t map);
