#pragma once
// The three-picture effect at a character: a burst, a swirl that starts once the burst is under way,
// and a wide ring that follows the swirl; it ends by itself and frees its pictures.
#include <array>
#include <cstdint>

#include "media/zor_graph.h"

class Tzor_Man;

struct ManTripleEffect {
    static constexpr uint32_t StepMs = 200;
    std::array<Tzor_Mem8bit, 3> pictures;
    uint32_t tick = 0;
    uint8_t counter1 = 0, counter2 = 0, counter3 = 0;
};

// The running effect of a character (by its id), null when none runs.
ManTripleEffect* TripleEffectOf(const Tzor_Man& man);
// Drops every running effect (the game stage ends).
void ClearTripleEffects();
// Loads pic\KongFu3.mrg "217" and "218" and pic\KongFu.mrg "117" (a missing entry leaves an empty
// picture) and starts the effect now; a running effect starts over.
void StartTripleEffect(Tzor_Man& man);
// Steps the counters every 200 ms and adds the pictures of this moment onto target around the
// character's screen point; once the third counter reaches 25 the effect is over and freed.
void DrawTripleEffect(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
