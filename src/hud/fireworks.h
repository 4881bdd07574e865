#pragma once
// Fireworks set off from the command panel: map-point fireworks (items 37006..37011) at the clicked
// point, the character firework (37012) that spells a typed text around the own character, and the
// screen shows (37013..37015). Each is shown here at once and told to the server for the players around.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include "base/hook.h"

class TDask_LetCharFire;

namespace fireworks {
constexpr uint16_t FirstItem = 37006, LastItem = 37015, CharacterItem = 37012, FirstScreenShow = 37013;
constexpr int32_t SlotCount = 10;
}  // namespace fireworks

// The character fireworks in flight: slots 1..10 and their texts' lengths; the scene drawing reads the
// active flag and frees a slot when its letters have burnt out.
struct CharacterFireworks {
    CharacterFireworks();
    ~CharacterFireworks();
    std::array<std::unique_ptr<TDask_LetCharFire>, fireworks::SlotCount> slots;
    std::array<size_t, fireworks::SlotCount> textLengths{};
    bool active = false;
    // The first free slot 1..10, 0 when all fly.
    int32_t FirstFreeSlot() const;
    void Free(int32_t slot);
    void Clear();
};
CharacterFireworks& TheCharacterFireworks();

// The particle burst that opens a character firework; unset: no sparks drawn.
struct FireworkServices {
    Hook<void(int32_t count, int32_t area, int32_t x, int32_t y)> burst{"FireworkServices.burst"};
};
FireworkServices& TheFireworkServices();
