/*
 * Sets up ships from a table by type and advances their movement and animation by a
 * caller-supplied tick. Step moves a sailing ship in fixed periods, stops it on arrival or at the
 * map's zero edge, then runs the picture and light frames on clocks of their own. NPC ships add
 * guns and hull and accept fewer types.
 */
#include "features/sea/dask_boat.h"

#include <array>
#include <cmath>

#include "base/errors.h"

namespace {

struct BoatKind {
    int32_t picture;
    uint16_t frameTime;
    int16_t width, height, offsetX, offsetY;
    int32_t deck;
};
// Types 1..8.
constexpr std::array<BoatKind, 8> BoatKinds{{{20601, 400, 214, 114, 110, 55, 9903},
                                             {20602, 400, 214, 114, 110, 55, 9903},
                                             {20603, 500, 220, 224, 110, 120, 9902},
                                             {20604, 500, 220, 224, 110, 120, 9902},
                                             {20605, 600, 270, 224, 135, 130, 9902},
                                             {20606, 600, 270, 224, 135, 130, 9902},
                                             {20602, 400, 214, 114, 110, 55, 9903},
                                             {20601, 500, 214, 114, 110, 55, 0}}};

const BoatKind& KindOf(uint8_t type) {
    if (type < 1 || type > BoatKinds.size()) throw RangeError("ship type " + std::to_string(type) + " outside 1..8");
    return BoatKinds[type - 1u];
}

// One stepping coordinate: the sum formed in single precision, rounded half to even.
int32_t StepCoordinate(int32_t at, int32_t velocity) {
    // The float arithmetic is part of the result: a sum formed in double could round to a
    // neighbouring coordinate.
    const float sum = static_cast<float>(at) + static_cast<float>(velocity) * TDask_Boat::StepScale;
    return static_cast<int32_t>(std::nearbyint(sum));
}

}  // namespace

TDask_Boat::TDask_Boat(uint8_t t) {
    const BoatKind& k = KindOf(t);
    type = t;
    picture = k.picture;
    frameTime = k.frameTime;
    width = k.width;
    height = k.height;
    offsetX = k.offsetX;
    offsetY = k.offsetY;
}

int32_t TDask_Boat::DeckSceneOf(uint8_t type) { return KindOf(type).deck; }
int32_t TDask_Boat::BasePictureOf(uint8_t type) { return KindOf(type).picture; }

void TDask_Boat::SetState(uint8_t s) {
    // Setting the state the ship already has keeps the running animation; only a real change
    // restarts it at frame 0.
    if (s != state) frame = 0;
    state = s;
}

bool TDask_Boat::Step(uint32_t tick) {
    if (stepClock > tick) return false;
    const uint32_t elapsed = tick - stepClock;
    if (state == Sailing) {
        // Arrival is tested before moving and needs both coordinates to match exactly. The call
        // then ends, so the animation frames wait for the next one.
        if (destX == stepX && destY == stepY) {
            SetState(Idle);
            return true;
        }
        // One call takes at most one step. With a period of 100, a clock at 1000 and tick 1250,
        // the clock becomes 1100 and the remaining 150 allow another step on the next call.
        if (elapsed >= StepPeriod) {
            stepX = StepCoordinate(stepX, velocityX);
            stepY = StepCoordinate(stepY, velocityY);
            // Exactly one period on: a late frame leaves the clock behind, so the next frame catches up.
            stepClock = tick - (elapsed - StepPeriod);
            x = stepX;
            y = stepY;
        }
        // Coordinates below zero are pulled back to 0 in both the shown and the stepping position,
        // so the two stay equal, and the voyage ends there.
        if (x < 0 || y < 0) {
            if (x < 0) x = stepX = 0;
            if (y < 0) y = stepY = 0;
            SetState(Idle);
        }
    }
    // A sinking ship leaves before both animations, so its picture and light frames are not
    // advanced here.
    if (state == Sinking) return true;
    if (frameTime != 0 && tick - frameClock > frameTime) {
        if (++frame >= frameCount) frame = 0;
        // Unlike the step clock, this one restarts at the current tick, so lateness is dropped and
        // no frames are caught up.
        frameClock = tick;
    }
    if (tick - lightClock > 150) {
        // lightFrameMax is itself a valid frame, whereas frameCount above is one past the last.
        if (++lightFrame > lightFrameMax) lightFrame = 0;
        lightClock = tick;
    }
    return true;
}

// The check sits in the base initialiser because the base alone would accept types 7 and 8.
TDask_NpcBoat::TDask_NpcBoat(uint8_t t) : TDask_Boat(t < 1 || t > 6 ? throw RangeError("NPC ship type outside 1..6") : t) {
    gunCount = GunsOf(t);
    maxHull = MaxHullOf(t);
}

uint16_t TDask_NpcBoat::MaxHullOf(uint8_t type) { return type >= 1 && type <= 6 ? static_cast<uint16_t>(type * 500) : 0; }
// Guns rise with every second type: types 1 and 2 have 1, 3 and 4 have 2, 5 and 6 have 3.
uint8_t TDask_NpcBoat::GunsOf(uint8_t type) { return type >= 1 && type <= 6 ? static_cast<uint8_t>((type + 1) / 2) : 0; }
