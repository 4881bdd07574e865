#pragma once
// The timed marks a character wears: the pregnancy mark over it runs on a frame clock of its own; the
// frame moves on whenever period × frames shown is below the time since the mark started.
#include <cstdint>

class Tzor_Man;
class Tzor_PlainPic;
class Tzor_Role;
struct ManSharedPictures;

struct ManEffectClock {
    int32_t frame = 0, counter = 0, period = 0;
    uint32_t tick = 0;
};

// The pregnancy bit of the character record's mark bits.
inline constexpr uint8_t ManPregnancyBit = 4;

// Advances the frame by the rule above; it returns to 0 at `frames`.
void StepEffectClock(ManEffectClock& clock, uint32_t now, int32_t frames);

// The bit, the frame clock restarted at `now`, and the period 180.
void StartPregnancyMark(Tzor_Man& man, uint32_t now);

// The pictures load on first use. The pregnancy mark of the body drawing's tail (scene kinds 0, 1, 6, 8), into the scene picture.
// The hearts of the circling flight: its frame advances every flight frame period (15 frames); while
// the flight picture flag is set the second heart stays under the base point and, once whirled, the
// first rises with the character.
void DrawManFlight(Tzor_Man& man, ManSharedPictures& pictures, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
void DrawPregnancyMark(Tzor_Man& man, ManSharedPictures& pictures, uint8_t sceneKind, int32_t viewX,
                       int32_t viewY, Tzor_PlainPic& target);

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

// The overlay effect an item starts on a character (Tzor_Man::SetOverlayEffect): while shown, the skill
// effect of its id plays at the character's point plus its offsets, as both caster and target, plain
// keyed for kind 0 and with light otherwise; it stops showing once its duration has passed.
void PlayOverlayEffect(Tzor_Man& man, int32_t viewX, int32_t viewY);
