#pragma once
// Fireworks set off from the command panel: map-point fireworks (items 37006..37011) at the clicked
// point, the character firework (37012) that spells a typed text around the own character, and the
// screen shows (37013..37015). Each is shown here at once and told to the server for the players around.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "base/hook.h"
#include "world/shows/char_fire.h"

namespace fireworks {
constexpr uint16_t FirstItem = 37006, LastItem = 37015, CharacterItem = 37012, FirstScreenShow = 37013;
}  // namespace fireworks

// The particle burst that opens a character firework; unset: no sparks drawn.
struct FireworkServices {
    Hook<void(int32_t count, int32_t area, int32_t x, int32_t y)> burst{"FireworkServices.burst"};
};
FireworkServices& TheFireworkServices();

// A text firework of `type` at the map point (x, y) with `rockets` rockets over (burstX, burstY): nothing
// at all when the ten slots are taken; the rockets go up even when the text has no dot to show.
bool LaunchTextFirework(int32_t burstX, int32_t burstY, int32_t rockets, uint8_t type, int32_t x, int32_t y,
                        uint8_t colour, const std::string& text);
