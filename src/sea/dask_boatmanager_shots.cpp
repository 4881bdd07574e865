// Shots of a sea battle: who fires from where, and the projectile slots.
#include <array>
#include <utility>

#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "platform/surface.h"
#include "world/zor_mapctrl.h"
#include "world/zor_manmanager.h"

namespace {

using MuzzleRow = std::array<std::pair<int8_t, int8_t>, 8>;  // by firing direction 0..7

// Ship types 3 and 4, by the ship's direction.
constexpr std::array<MuzzleRow, 8> MuzzleMidShips{{
    {{{0, -10}, {-20, -10}, {-20, -10}, {-20, -10}, {0, -10}, {20, -10}, {20, -10}, {20, -10}}},
    {{{-10, -25}, {-25, 10}, {-25, 10}, {-25, 10}, {-25, 10}, {-10, -25}, {-10, -25}, {-10, -25}}},
    {{{-25, -15}, {-25, -15}, {-25, 0}, {-25, 15}, {-25, 15}, {-25, 15}, {-25, 0}, {-25, -15}}},
    {{{-15, -10}, {-15, -10}, {-15, -10}, {-15, -10}, {10, 15}, {10, 15}, {10, 15}, {10, 15}}},
    {{{0, -10}, {-20, -10}, {-20, -10}, {-20, -10}, {0, -10}, {20, -10}, {20, -10}, {20, -10}}},
    {{{15, -10}, {-10, 15}, {-10, 15}, {-10, 15}, {-10, 15}, {15, -10}, {15, -10}, {15, -10}}},
    {{{10, -10}, {10, -10}, {10, 0}, {10, 15}, {10, 15}, {10, 15}, {10, 0}, {10, -10}}},
    {{{0, -20}, {0, -20}, {0, -20}, {0, -20}, {25, 0}, {25, 0}, {25, 0}, {25, 0}}},
}};

// Ship types 5 and 6, by the ship's direction (opposite directions fire alike).
constexpr std::array<MuzzleRow, 4> MuzzleBigShips{{
    {{{0, -10}, {-30, -10}, {-30, -10}, {-30, -10}, {0, -10}, {30, -10}, {30, -10}, {30, -10}}},
    {{{0, -10}, {-20, 15}, {-20, 15}, {-20, 15}, {0, -10}, {20, -15}, {20, -15}, {20, -15}}},
    {{{0, -20}, {0, -20}, {0, 0}, {0, 20}, {0, 20}, {0, 20}, {0, 0}, {0, -20}}},
    {{{0, -10}, {-40, -10}, {-40, -10}, {-40, -10}, {0, -10}, {20, 15}, {20, 15}, {20, 15}}},
}};

}  // namespace

// Shifts a point from the ship's centre to the gun that faces firing direction f. It adds to x and
// y, so the caller passes in the centre. For a type 3 ship at 1000, 800 with direction 2 firing in
// direction 3 the row gives -25, 15, and the shot starts at 975, 815. Other types and directions
// above 7 leave the point alone.
void TDask_BoatManager::MuzzleOffset(uint8_t type, uint8_t shipDirection, int32_t& x, int32_t& y, uint8_t f) {
    if (shipDirection > 7 || f > 7) return;
    std::pair<int8_t, int8_t> d{0, 0};
    // The big ships' table has four rows, so direction 6 reads row 2.
    if (type == 3 || type == 4) d = MuzzleMidShips[shipDirection][f];
    else if (type == 5 || type == 6) d = MuzzleBigShips[shipDirection % 4][f];
    x += d.first;
    y += d.second;
}

// The shooter must still be afloat here, because its position is where the ball starts; an unknown
// id fires nothing.
void TDask_BoatManager::FireShot(int32_t shooterId, int32_t targetX, int32_t targetY, int32_t shotId, uint8_t kind, uint8_t mode,
                                 bool ownAimed, uint8_t variant) {
    const TDask_Boat* shooter = FindAnyBoat(shooterId);
    if (!shooter) return;
    // Copies, since MuzzleOffset changes them and the ship itself must not move.
    int32_t x = shooter->x, y = shooter->y;
    // Taken from the ship's centre before the muzzle shift, as the shift itself depends on this
    // direction.
    const uint8_t f = sea::Direction8(x, y, targetX, targetY);
    if (shooter->type >= 3 && shooter->type <= 6) MuzzleOffset(shooter->type, shooter->direction, x, y, f);
    const bool npc = sea::IsNpcShipId(shooterId);
    if (npc) {
        // An NPC ship's shot at the own character is one this client reports.
        const auto* men = find<Tzor_ManManager>();
        // The cast holds because FindAnyBoat looks up NPC ids among the NPC slots only.
        if (men && static_cast<const TDask_NpcBoat*>(shooter)->targetId == men->ownId) ownAimed = true;
    }
    AddShot(shotId, kind, mode, x, y, targetX, targetY, ownAimed, npc, variant);
    // The muzzle effect carries the shot's id and is added even when AddShot found no free slot.
    AddFireEffect(shotId, 1, x - 32, y - 40, 0);
}

// Takes the lowest free slot and returns it, or -1 when all are in use, in which case the shot is
// dropped.
int32_t TDask_BoatManager::AddShot(int32_t shotId, uint8_t kind, uint8_t mode, int32_t startX, int32_t startY, int32_t targetX,
                                   int32_t targetY, bool ownAimed, bool npcShot, uint8_t variant) {
    for (int32_t i = 0; i < ShotCapacity; ++i) {
        auto& s = shots[static_cast<size_t>(i)];
        if (s) continue;
        s = std::make_unique<TDask_Ammunition>(kind, mode, startX, startY, targetX, targetY, variant, FrameTick);
        s->Id = shotId;
        // Mode is the flight state UpdateShots compares with Finished; the mode argument goes only
        // to the constructor.
        s->Mode = TDask_Ammunition::Ballistic;
        s->ReportShips = ownAimed ? 1 : 0;
        s->NpcShot = npcShot ? 1 : 0;
        s->Variant = variant;
        if (i >= shotTop) shotTop = i + 1;
        return i;
    }
    return -1;
}

// Clears every slot with this id, so balls that share an id disappear together.
void TDask_BoatManager::RemoveShots(int32_t shotId) {
    for (int32_t i = 0; i < shotTop; ++i)
        if (shots[static_cast<size_t>(i)] && shots[static_cast<size_t>(i)]->Id == shotId) shots[static_cast<size_t>(i)].reset();
    // One past the highest slot still used; with none used the top stays where it was.
    int32_t top = shotTop;
    while (top > 0 && !shots[static_cast<size_t>(top - 1)]) --top;
    // A top left too high costs only a few empty slots, which the loops skip.
    if (top != 0) shotTop = top;
}

void TDask_BoatManager::UpdateShots(uint32_t tick) {
    for (int32_t i = 0; i < shotTop; ++i) {
        TDask_Ammunition* shot = shots[static_cast<size_t>(i)].get();
        // Every landed ball gives its slot back, also the kinds that are never drawn.
        if (shot && (shot->Update(tick) || shot->Mode == TDask_Ammunition::Finished)) RemoveShots(shot->Id);
    }
}

void TDask_BoatManager::DrawShots(platform::Surface& target, int32_t viewX, int32_t viewY) const {
    for (int32_t i = 0; i < shotTop; ++i)
        if (const auto& shot = shots[static_cast<size_t>(i)]) shot->Draw(target, viewX, viewY);
}
