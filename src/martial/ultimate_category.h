#pragma once
// The category the rule tables give each ultimate skill; the skill selection request carries it in place
// of whatever category the caller had.
#include <cstdint>

// Overwrites `category` for the mapped ultimate skills; every other skill keeps the given byte.
void GetUltimateSkillCategory(uint16_t skillId, uint8_t& category);
