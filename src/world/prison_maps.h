#pragma once
// The seventeen prison maps. A player held on one may use only some chat channels and commands, and may
// not drop items there.
#include <cstdint>

bool IsPrisonMap(int32_t map);
