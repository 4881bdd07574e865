#pragma once
// What the practice scene shows and gives once the character stands in it (at x, y): the items lying
// on the ground, a corpse, the own worn items restated, items given and an attribute update, each a
// complete message (type byte first).
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> SceneItemMessages(int32_t ownId, uint16_t x, uint16_t y);
