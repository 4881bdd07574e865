#pragma once
// Fireworks set off from the command panel: map-point fireworks (items 37006..37011) at the clicked
// point, the character firework (37012) that spells a typed text around the own character, and the
// screen shows (37013..37015). Each is shown here at once and told to the server for the players around.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "world/shows/char_fire.h"
#include "world/shows/dask_letcharfire.h"

namespace fireworks {
constexpr uint16_t FirstItem = 37006, LastItem = 37015, CharacterItem = 37012, FirstScreenShow = 37013;
}  // namespace fireworks

