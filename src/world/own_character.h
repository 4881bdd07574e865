#pragma once
// The own character's id, as the character directory knows it (0 before the scene exists).
#include <cstdint>

int32_t OwnCharacterId();
