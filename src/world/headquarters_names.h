#pragma once
// The eight organisation headquarters, ids 1..8, by name, and the headquarters a map belongs to.
#include <cstdint>
#include <string>

// The name of headquarters 1..8; empty for any other id.
const std::string& HeadquartersName(int32_t id);
// Maps 9606..9613 are headquarters 1..8 and maps 9601..9605 headquarters 1..5; 0 for any other map.
int32_t HeadquartersOfMap(int32_t map);
// The headquarters the own character stands in (1..8), 0 outside; a headquarters' holder from the
// organisations' owner list (0 none).
int32_t CurrentHeadquarters();
uint16_t HeadquartersHolder(int32_t headquarters);
