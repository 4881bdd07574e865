// Shots of a sea battle: who fires from where, and the projectile slots.
#include "base/global.h"
#include "features/sea/dask_boatmanager.h"
#include "features/sea/sea_geometry.h"
#include "world/zor_manmanager.h"

void TDask_BoatManager::FireShot(int32_t shooterId, int32_t targetX, int32_t targetY, int32_t shotId, uint8_t kind, uint8_t mode,
                                 bool ownAimed, uint8_t variant) {
    // An unknown shooter leaves neither a projectile nor a firing effect.
    const TDask_Boat* shooter = FindAnyBoat(shooterId);
    if (!shooter) return;
    TDask_Ammunition shot;
    shot.shooterId = shooterId;
    shot.targetX = targetX;
    shot.targetY = targetY;
    shot.shotId = shotId;
    shot.ammunition = kind;
    shot.mode = mode;
    shot.variant = variant;
    shot.ownAimed = ownAimed;
    // The id range alone justifies the cast below, so an id in the NPC range must belong to a
    // TDask_NpcBoat. A shot from an NPC chasing the player's own character counts as ownAimed
    // whatever the caller passed.
    if (sea::IsNpcShipId(shooterId)) {
        const auto* men = find<Tzor_ManManager>();
        if (men && static_cast<const TDask_NpcBoat*>(shooter)->targetId == men->ownId) shot.ownAimed = true;
    }
    AddShot(shot);
    // Tied to no ship (id 0), so it keeps the position the shooter had when it fired.
    AddFireEffect(shotId, 1, shooter->x - 32, shooter->y - 40, 0);
}

// Stores its own copy in the lowest free slot, so the caller's shot may go out of scope; returns
// the slot index, or -1 when all are taken.
int32_t TDask_BoatManager::AddShot(const TDask_Ammunition& shot) {
    for (int32_t i = 0; i < ShotCapacity; ++i) {
        auto& s = shots[static_cast<size_t>(i)];
        if (s) continue;
        s = std::make_unique<TDask_Ammunition>(shot);
        if (i >= shotTop) shotTop = i + 1;
        return i;
    }
    return -1;
}

void TDask_BoatManager::RemoveShots(int32_t shotId) {
    // The loop does not stop at the first match, since several slots can hold the same shot id.
    for (int32_t i = 0; i < shotTop; ++i)
        if (shots[static_cast<size_t>(i)] && shots[static_cast<size_t>(i)]->shotId == shotId) shots[static_cast<size_t>(i)].reset();
    int32_t top = shotTop;
    while (top > 0 && !shots[static_cast<size_t>(top - 1)]) --top;
    if (top != 0) shotTop = top;
}

void TDask_BoatManager::UpdateShots(uint32_t) {}

void TDask_BoatManager::DrawShots() {}
