#pragma once
// The timed marks and hit effects a character wears: the pregnancy mark over it, and the year and
// kung-fu hit effects of projectiles. All three share one frame clock per character: the frame moves on
// whenever period × frames shown is below the time since the effect started.
#include <cstdint>

class Tzor_Man;
class Tzor_PlainPic;
class Tzor_Role;
struct ManSharedPictures;
namespace platform {
class Surface;
}

struct ManEffectClock {
    int32_t frame = 0, counter = 0, period = 0, kind = 0;
    uint32_t tick = 0;
};

// The effect bits of the character record's mark bits.
inline constexpr uint8_t ManYearHitBit = 1, ManPregnancyBit = 4, ManKungFuHitBit = 16;

// Advances the frame by the rule above; it returns to 0 at `frames`.
void StepEffectClock(ManEffectClock& clock, uint32_t now, int32_t frames);

// Starters: the bit, the frame clock restarted at `now`, and the kind's period (pregnancy 180; year 250
// for kind 1, else 180; kung-fu 80 for kinds 1..4, others keep theirs).
void StartPregnancyMark(Tzor_Man& man, uint32_t now);
void StartYearHitEffect(Tzor_Man& man, int32_t projectileKind, uint32_t now);
void StartKongFuHitEffect(Tzor_Man& man, int32_t projectileKind, uint32_t now);

// The pictures load on first use. The pregnancy mark of the body drawing's tail (scene kinds 0, 1, 6, 8), into the scene picture.
// The hearts of the circling flight: its frame advances every flight frame period (15 frames); while
// the flight picture flag is set the second heart stays under the base point and, once whirled, the
// first rises with the character.
void DrawManFlight(Tzor_Man& man, ManSharedPictures& pictures, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
void DrawPregnancyMark(Tzor_Man& man, ManSharedPictures& pictures, uint8_t sceneKind, int32_t viewX,
                       int32_t viewY, Tzor_PlainPic& target);
// The hit effects of the third overlay pass, additive onto the top 800 × 490 of the back surface; each
// clears its own bit once its time is over (year 15000 ms, kung-fu 10000 ms).
void DrawHitEffects(Tzor_Man& man, ManSharedPictures& pictures, int32_t viewX, int32_t viewY,
                    platform::Surface& back);

// Starts the flash picture on the first drawer that shows nothing or already shows it; false when all
// three show others or the picture cannot start. Negative seconds are refused (false).
bool StartFlashPic(Tzor_Man& man, int32_t pictureId, int32_t seconds);
// Clears the first active drawer showing the picture; false when none does.
bool StopFlashPic(Tzor_Man& man, int32_t pictureId);
// The body drawing's tail: the pregnancy mark, then the three flash drawers.
void DrawManTail(Tzor_Man& man, uint8_t sceneKind, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);

// The own character's potion timers, once a frame from the body drawing's tail: a killing-aura potion
// that has run out, and a practice or inner-force practice potion that has run out or whose wearer has
// left the practice cave (maps 13000..13185), stop with a notice. A timer has run out once the whole
// seconds since its start exceed its limit.
void CheckOwnPotionTimers(Tzor_Role& role, int32_t ownMap, uint32_t now);
