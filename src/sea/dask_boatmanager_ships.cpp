// The player ships of the manager: adding, finding, removing, moving, hull and sinking.
#include <algorithm>
#include <array>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/sea_geometry.h"
#include "world/zor_manmanager.h"

namespace {

// A player ship carries the id of its owner's character, so one number finds both. An owner not
// present here is skipped.
void SetOwnerShipId(int32_t ownerId) {
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* man = men->FindMan(ownerId)) man->ship = ownerId;
}

// Half open: a ship at x - 500 counts, one at x + 500 does not.
bool InNearBox(const TDask_Boat& b, int32_t x, int32_t y) {
    return b.x >= x - 500 && b.x < x + 500 && b.y >= y - 400 && b.y < y + 400;
}

}  // namespace

int32_t TDask_BoatManager::FreeBoatSlot() const {
    for (int32_t i = 0; i < BoatCapacity; ++i)
        if (!boats[static_cast<size_t>(i)]) return i;
    return -1;
}

// NPC and player ships live in separate slots, and the id alone tells which to search. Callers may
// cast the result to TDask_NpcBoat when the id is an NPC one.
TDask_Boat* TDask_BoatManager::FindAnyBoat(int32_t id) const {
    if (sea::IsNpcShipId(id)) return NpcBoatAt(IndexOfNpcBoat(id));
    return FindBoat(id);
}

int32_t TDask_BoatManager::AddBoat(int32_t id, uint8_t type, const std::string& name, int32_t x, int32_t y, uint16_t hull,
                                   uint16_t maxHull) {
    // A repeated id keeps its ship, position and name. Only the boarded ship takes the new hull
    // values, and its pointer is linked again.
    if (const int32_t existing = IndexOfBoat(id); existing >= 0) {
        TDask_Boat& b = *boats[static_cast<size_t>(existing)];
        if (id == boardedShipId) {
            boardedShip = &b;
            b.hull = hull;
            b.maxHull = maxHull;
        } else {
            SetOwnerShipId(id);
        }
        return existing;
    }
    const int32_t slot = FreeBoatSlot();
    if (slot < 0) return -1;
    auto boat = std::make_unique<TDask_Boat>(type);  // a bad type ends here, nothing added
    boat->id = id;
    boat->name = name;
    boat->x = boat->stepX = x;
    boat->y = boat->stepY = y;
    boat->hull = hull;
    boat->maxHull = maxHull;
    boat->drawable = true;
    // The reference stays valid after the move below, because only the ownership moves and the
    // ship stays at its address.
    TDask_Boat& b = *boat;
    boats[static_cast<size_t>(slot)] = std::move(boat);
    boatSlots_.Set(id, slot);
    // The loops over ships stop at boatTop, so a slot at or above it would be neither stepped nor
    // drawn.
    if (slot >= boatTop) boatTop = slot + 1;
    UpdateBoatPicture(b, hull, maxHull);
    SetOwnerShipId(id);
    // boardedShipId may be known before its ship arrives; this is where the pointer catches up.
    if (id == boardedShipId) boardedShip = &b;
    return slot;
}

// The pointer and the id lookup are cleared while the ship still exists, since both need it.
// boardedShipId stays, so a later AddBoat with that id links the ship again. boatTop is left to
// RecountBoatTop.
void TDask_BoatManager::ForgetBoat(int32_t slot) {
    auto& held = boats[static_cast<size_t>(slot)];
    if (!held) return;
    if (held.get() == boardedShip) boardedShip = nullptr;
    boatSlots_.Erase(held->id);
    held.reset();
}

// Gaps below the top remain. With slots 0, 1 and 4 used, removing 4 lowers the top from 5 to 2,
// while removing 1 leaves it at 5.
void TDask_BoatManager::RecountBoatTop() {
    int32_t top = std::min(boatTop, BoatCapacity);
    while (top > 0 && !boats[static_cast<size_t>(top - 1)]) --top;
    boatTop = top;
}

void TDask_BoatManager::RemoveBoat(int32_t id) {
    if (const int32_t slot = IndexOfBoat(id); slot >= 0) {
        ForgetBoat(slot);
        RecountBoatTop();
        return;
    }
    if (const int32_t slot = IndexOfNpcBoat(id); slot >= 0) {
        // Destroys the ship, so a caller holding its pointer must not use it afterwards; Update
        // goes straight to the next slot. An unknown id changes nothing.
        npcBoats[static_cast<size_t>(slot)].reset();
        --npcCount;
        while (npcTop > 0 && !npcBoats[static_cast<size_t>(npcTop - 1)]) --npcTop;
    }
}

void TDask_BoatManager::SetSailing(int32_t id, uint8_t flag) {
    TDask_Boat* b = FindAnyBoat(id);
    // A sinking ship keeps sinking: only its removal ends that.
    if (b && b->state != TDask_Boat::Sinking) b->SetState(flag == 1 ? TDask_Boat::Sailing : TDask_Boat::Idle);
}

void TDask_BoatManager::SetHull(int32_t id, uint16_t hull) {
    if (sea::IsNpcShipId(id)) {
        if (TDask_NpcBoat* n = NpcBoatAt(IndexOfNpcBoat(id))) {
            n->hull = hull;
            // The hull arrives as an unsigned 16-bit value, so 65535 stays a hull and cannot be
            // mistaken for the -1 that means sinking.
            UpdateNpcPicture(*n, hull, n->maxHull);
        }
        return;
    }
    if (TDask_Boat* b = FindBoat(id)) {
        b->hull = hull;
        UpdateBoatPicture(*b, hull, b->maxHull);
        // The control window's durability bar and its hover text show the boarded ship's hull.
        if (id == boardedShipId)
            if (auto* window = find<TDask_CtrlBoat>()) window->durability = static_cast<uint16_t>(window->shownDurability = hull);
    }
}

void TDask_BoatManager::SinkBoat(int32_t id, int32_t x, int32_t y) {
    auto sink = [&](TDask_Boat& b) {
        b.x = b.stepX = x;
        // The wreck is placed 70 below the reported point, and the step position must move with
        // it.
        b.y = b.stepY = y + 70;
        b.frame = 0;
        // The picture update that follows usually sets this to 0; a ship that keeps its picture,
        // such as type 7, stays at one frame.
        b.frameCount = 1;
        b.state = TDask_Boat::Sinking;
        b.stepClock = FrameTick;
    };
    if (sea::IsNpcShipId(id)) {
        if (TDask_NpcBoat* n = NpcBoatAt(IndexOfNpcBoat(id))) {
            sink(*n);
            // Starts the wreck's time on the water; Update marks the ship for removal once more
            // than 4000 ticks have passed.
            n->sinkTime = FrameTick;
            UpdateNpcPicture(*n, -1, n->maxHull);
        }
        return;
    }
    if (TDask_Boat* b = FindBoat(id)) {
        sink(*b);
        UpdateBoatPicture(*b, -1, b->maxHull);
        // A sunk player ship frees its NPC chaser, which could otherwise go on holding it as
        // target.
        ReleaseNpcChaser(id);
    }
}

// The message's position replaces the local one outright, so any drift from stepping here ends
// with each move. Sinking ships ignore it, or a late message would set them sailing again.
void TDask_BoatManager::ApplyMove(const ShipMove& m) {
    TDask_Boat* b = FindAnyBoat(m.id);
    if (!b || b->state == TDask_Boat::Sinking) return;
    b->velocityX = m.velocityX;
    b->velocityY = m.velocityY;
    b->x = b->stepX = m.x;
    b->y = b->stepY = m.y;
    b->destX = m.destX;
    b->destY = m.destY;
    b->state = TDask_Boat::Sailing;  // the figure keeps its frame
    b->stepClock = FrameTick;
    b->direction = m.direction;
    // A zero in either destination coordinate counts as no destination, and the old heading stays.
    if (!sea::IsNpcShipId(m.id) && m.destX != 0 && m.destY != 0)
        b->heading = sea::HeadingTo(m.direction, m.x, m.y, m.destX, m.destY);
    // The control window's compass turns with the boarded ship.
    static constexpr std::array<uint8_t, 8> FacingFrame{1, 8, 7, 6, 5, 4, 3, 2};
    // The range test keeps a direction above 7 from reading past the table. The frames run
    // backwards: direction 0 shows frame 1, direction 1 frame 8 and direction 7 frame 2.
    if (m.id == boardedShipId && m.direction < FacingFrame.size())
        if (auto* window = find<TDask_CtrlBoat>()) window->shipFacingFrame = FacingFrame[m.direction];
}

void TDask_BoatManager::UpdateBoatPicture(TDask_Boat& ship, int32_t hull, uint16_t maxHull) {
    // Once the sinking picture is on, later hull reports cannot bring the ship back; a maximum of
    // 0 would divide by zero.
    if (ship.IsSinkingPicture() || maxHull == 0) return;
    const uint8_t t = ship.type;
    const bool keepsPicture = t == 7;  // the ghost ship looks the same at any hull
    if (hull == -1) {
        if (keepsPicture) return;
        ship.direction = 0;
        ship.frame = 0;
        ship.frameCount = 0;
        ship.picture = t == 5 || t == 6 ? 41094 : 41095;
        return;
    }
    const float share = static_cast<float>(static_cast<uint16_t>(hull)) / static_cast<float>(maxHull);
    const bool sound = share > 0.3f;
    if (!keepsPicture) {
        const int32_t low = t <= 2 || t == 8 ? 20609 : (t <= 4 ? 20608 : 20607);
        ship.picture = sound ? TDask_Boat::BasePictureOf(t) : low;
    }
    // The damage flags below belong to the boarded ship alone, so other ships stop here.
    if (ship.id != boardedShipId) return;
    if (sound) {
        // Fires are cleared only on the change from damaged to sound, not at every hull report.
        if (damaged) ClearDamageFires();
        damaged = false;
        damageFiresShown = false;
    } else {
        damaged = true;
    }
}

std::string TDask_BoatManager::ShipIdsNear(int32_t x, int32_t y) const {
    std::string ids;
    for (int32_t i = 0; i < boatTop; ++i) {
        const TDask_Boat* b = boats[static_cast<size_t>(i)].get();
        // Both tests are needed: the id can be set while the pointer is still null.
        if (b && b != boardedShip && b->id != boardedShipId && InNearBox(*b, x, y)) bytes::PutI32(ids, b->id);
    }
    for (int32_t i = 0; i < npcTop; ++i) {
        const TDask_NpcBoat* n = npcBoats[static_cast<size_t>(i)].get();
        if (n && InNearBox(*n, x, y)) bytes::PutI32(ids, n->id);
    }
    return ids;
}

// Unlike ShipIdsNear this includes the boarded ship and leaves NPC ships out.
std::string TDask_BoatManager::PlayerShipIdsNear(int32_t x, int32_t y) const {
    std::string ids;
    for (int32_t i = 0; i < boatTop; ++i) {
        const TDask_Boat* b = boats[static_cast<size_t>(i)].get();
        if (b && InNearBox(*b, x, y)) bytes::PutI32(ids, b->id);
    }
    return ids;
}

// With duplicate ids the last entry wins, whereas IndexOfServerShip takes the first.
int32_t TDask_BoatManager::IndexOfShipItem(int32_t id) const {
    int32_t found = -1;
    for (size_t i = 0; i < shipItems.size(); ++i)
        if (shipItems[i].id == id) found = static_cast<int32_t>(i);
    return found;
}

int32_t TDask_BoatManager::IndexOfServerShip(int32_t id) const {
    for (size_t i = 0; i < serverShips.size(); ++i)
        if (serverShips[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

void TDask_BoatManager::SteerBoardedShip(int32_t x, int32_t y) {
    // A ship's id is its owner's character id, so someone aboard another player's ship cannot
    // steer it.
    if (!boardedShip || boardedShipId == 0 || boardedShipId != OwnId()) return;
    boardedShip->SteerTo(x, y);
    // The ship control window's one-shot flag of its ship-panel request is cleared by a steering click.
    if (auto* window = find<TDask_CtrlBoat>()) window->leaveRequested = false;
}
