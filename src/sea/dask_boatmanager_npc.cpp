// NPC ships: the slots and records the ship message fills.
#include <algorithm>

#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "net/msgsender.h"
#include "world/zor_mapctrl.h"
#include "world/zor_manmanager.h"

// Keeps NPC ships in a fixed set of slots and decides which of them chase the ship boarded here.
// AddNpcBoat builds a ship from an id whose last digit is its type, and takes name, home and zone
// from the server's record when one is held. Periodically ReportNpcZones claims idle ships whose
// zone holds the boarded ship and lets go of those it has left; UpdateNpcChase must follow it,
// because it reads the targets just set. A slot owns its ship, npcTop bounds the loops, and the
// rectangles are cut at the map edges.
TDask_NpcBoat::Rect TDask_BoatManager::ZoneRect(int32_t hx, int32_t hy) {
    return {hx >= 850 ? hx - 850 : 0, hy >= 600 ? hy - 600 : 0, hx < 11950 ? hx + 850 : 12750, hy < 9000 ? hy + 600 : 9550};
}

// A box cut by the map edge shrinks instead of shifting: x = 100 gives 0 to 350, so the cells
// later made from it are narrower too.
TDask_NpcBoat::Rect TDask_BoatManager::PatrolRect(int32_t x, int32_t y) {
    return {std::max(0, x - 250), std::max(0, y - 200), x + 250 >= sea::MapWidth ? 12750 : x + 250,
            y + 200 >= sea::MapHeight ? 9550 : y + 200};
}

int32_t TDask_BoatManager::IndexOfNpcBoat(int32_t id) const {
    for (int32_t i = 0; i < NpcCapacity; ++i)
        if (npcBoats[static_cast<size_t>(i)] && npcBoats[static_cast<size_t>(i)]->id == id) return i;
    return -1;
}

// Takes the -1 of a failed IndexOfNpcBoat and answers null, so the two calls can be chained. The
// slot keeps ownership; replacing or removing the ship leaves the pointer dangling.
TDask_NpcBoat* TDask_BoatManager::NpcBoatAt(int32_t slot) const {
    if (slot < 0 || slot >= NpcCapacity) return nullptr;
    return npcBoats[static_cast<size_t>(slot)].get();
}

int32_t TDask_BoatManager::AddNpcBoat(int32_t id, uint16_t hull, int32_t x, int32_t y, int32_t targetId) {
    const auto type = static_cast<uint8_t>(id % 10);
    // Built before any slot is touched, so a throw leaves the fleet as it was.
    auto boat = std::make_unique<TDask_NpcBoat>(type);  // a type outside 1..6 ends here
    // A ship already afloat takes the new record in its own slot: one id is one ship.
    int32_t slot = IndexOfNpcBoat(id);
    const bool fresh = slot < 0;
    if (fresh) {
        for (int32_t i = 0; i < NpcCapacity && slot < 0; ++i)
            if (!npcBoats[static_cast<size_t>(i)]) slot = i;
        if (slot < 0) return -1;
    }
    const int32_t record = IndexOfServerShip(id);
    boat->id = id;
    boat->x = boat->stepX = boat->destX = x;
    boat->y = boat->stepY = boat->destY = y;
    boat->hull = hull;
    if (record >= 0) {
        const ServerShipRecord& r = serverShips[static_cast<size_t>(record)];
        boat->name = r.name;
        boat->homeX = r.homeX;
        boat->homeY = r.homeY;
        boat->zone = ZoneRect(r.homeX, r.homeY);
        boat->hasHome = true;
    } else {
        boat->zone = {std::max(0, x - 850), std::max(0, y - 600), sea::ClampSeaX(x + 850), sea::ClampSeaY(y + 600)};
    }
    boat->patrol = PatrolRect(x, y);
    // Needs the patrol box set just before, since the cells are cut from it.
    boat->MakePatrolCells();
    boat->legStartX = x;
    boat->legStartY = y;
    boat->targetId = targetId;
    boat->state = targetId != 0 ? TDask_Boat::Sailing : TDask_Boat::Idle;
    UpdateNpcPicture(*boat, hull, boat->maxHull);
    // For a known id this destroys the old ship object, and only a fresh one may raise npcCount.
    npcBoats[static_cast<size_t>(slot)] = std::move(boat);
    if (fresh) {
        ++npcCount;
        if (slot >= npcTop) npcTop = slot + 1;
    }
    return slot;
}

// Without a server record the ship starts at 0, 0. The hull is full for its type: an id ending in
// 3 gets 1500.
int32_t TDask_BoatManager::AddNpcBoatAtHome(int32_t id) {
    const int32_t record = IndexOfServerShip(id);
    const int32_t hx = record >= 0 ? serverShips[static_cast<size_t>(record)].homeX : 0;
    const int32_t hy = record >= 0 ? serverShips[static_cast<size_t>(record)].homeY : 0;
    const uint16_t full = TDask_NpcBoat::MaxHullOf(static_cast<uint8_t>(id % 10));
    return AddNpcBoat(id, full, hx, hy, 0);
}

void TDask_BoatManager::SetNpcTarget(int32_t npcId, int32_t targetId) {
    TDask_NpcBoat* n = NpcBoatAt(IndexOfNpcBoat(npcId));
    if (!n || n->state == TDask_Boat::Sinking) return;
    n->targetId = targetId;
    n->SetState(TDask_Boat::Sailing);
}

void TDask_BoatManager::ReleaseNpcChaser(int32_t shipId) {
    for (int32_t i = 0; i < npcTop; ++i) {
        TDask_NpcBoat* n = npcBoats[static_cast<size_t>(i)].get();
        if (!n || n->targetId != shipId) continue;
        // Byte 2 gives the chase up, as when the ship leaves the zone; byte 1 takes it up. One
        // call releases one chaser, the lowest slot.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(63, sea::PackIntLE(n->id) + std::string(1, '\x02'));
        n->targetId = 0;
        return;
    }
}

// A hull of -1 asks for the sinking picture. At exactly 30 percent the ship already looks damaged:
// type 3 with 450 of 1500 gets 20608, with 451 its base picture.
void TDask_BoatManager::UpdateNpcPicture(TDask_NpcBoat& ship, int32_t hull, uint16_t maxHull) {
    if (ship.IsSinkingPicture() || maxHull == 0) return;
    const uint8_t t = ship.type;
    if (hull == -1) {
        ship.direction = 0;
        ship.frame = 0;
        ship.frameCount = 0;
        ship.picture = t >= 5 ? 41094 : 41095;
        return;
    }
    const float share = static_cast<float>(static_cast<uint16_t>(hull)) / static_cast<float>(maxHull);
    ship.picture = share > 0.3f ? TDask_Boat::BasePictureOf(t) : (t <= 2 ? 20609 : (t <= 4 ? 20608 : 20607));
}

int32_t TDask_BoatManager::OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

void TDask_BoatManager::ReportNpcZones() {
    if (!boardedShip) return;
    const int32_t bx = boardedShip->x, by = boardedShip->y;
    const int32_t own = OwnId();
    auto* sender = find<Tzor_MsgSender>();
    for (int32_t i = 0; i < npcTop; ++i) {
        TDask_NpcBoat* n = npcBoats[static_cast<size_t>(i)].get();
        if (!n) continue;
        const bool inside = n->zone.Contains(bx, by);
        if (n->targetId == 0 && inside) {
            if (sender) sender->SendShipCommand(63, sea::PackIntLE(n->id) + std::string(1, '\x01'));
            // Set at once, without waiting for an answer, so the next check does not claim the
            // ship again.
            n->targetId = boardedShipId;
        } else if (own != 0 && n->targetId == own && !inside) {
            if (sender) sender->SendShipCommand(63, sea::PackIntLE(n->id) + std::string(1, '\x02'));
            n->targetId = 0;
        }
    }
}

void TDask_BoatManager::UpdateNpcChase() {
    for (int32_t i = 0; i < npcTop; ++i) {
        TDask_NpcBoat* n = npcBoats[static_cast<size_t>(i)].get();
        if (!n || n->targetId == 0) continue;
        // This only switches the chase on; a target outside the zone leaves the flag as it was.
        if (const TDask_Boat* target = FindBoat(n->targetId); target && n->zone.Contains(target->x, target->y)) n->chase = true;
    }
}
