// The manager's frame: ships step, finished effects go, the screen shakes; and what of it is drawn.
#include <algorithm>
#include <cmath>
#include <exception>

#include "base/global.h"
#include "base/random.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_base.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/vosk_draw.h"
#include "world/zor_mapctrl.h"
#include "world/zor_manmanager.h"

namespace {

// How long a sunk NPC ship stays on the water before the manager frees it.
constexpr uint32_t NpcWreckTime = 4000;

}  // namespace

void TDask_BoatManager::Update(uint32_t tick) {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* ownMan = men ? men->OwnCharacter() : nullptr;
    for (int32_t i = 0; i < boatTop; ++i) {
        try {
            // The own ship carries the own character (its step moves it).
            TDask_Boat* b = boats[static_cast<size_t>(i)].get();
            if (!b) continue;
            const int32_t fromX = b->x, fromY = b->y;
            b->Step(tick);
            // The boarded ship's way, as the own character's walking counts toward encounters.
            if (b == boardedShip && (b->x != fromX || b->y != fromY))
                walkCounter += static_cast<float>(std::hypot(double(b->x) - fromX, double(b->y) - fromY));
        } catch (const std::exception&) {
            // One ship's failed step must not hold up the others.
        }
    }
    for (int32_t i = 0; i < npcTop; ++i) {
        try {
            TDask_NpcBoat* n = npcBoats[static_cast<size_t>(i)].get();
            if (!n) continue;
            if (n->removeMark) {
                RemoveBoat(n->id);
                continue;
            }
            n->Step(tick);
            if (n->state == TDask_Boat::Sinking && tick >= n->sinkTime && tick - n->sinkTime > NpcWreckTime) n->removeMark = true;
        } catch (const std::exception&) {
        }
    }
    UpdateShots(tick);
    seabase::UpdateFacilities(*this, tick);
    UpdateEffects(tick);
    if (shaking && tick >= shakeClock && tick - shakeClock > 100) {
        if (auto* map = find<Tzor_MapCtrl>()) {
            map->viewX += static_cast<int32_t>(ClientRandom(100)) - 50;
            map->viewY += static_cast<int32_t>(ClientRandom(100)) - 50;
        }
        shakeClock = tick;
        const uint8_t before = shakeStep++;
        if (before >= 10) {
            shakeStep = 0;
            shaking = false;
        }
    }
    if (onDeck) UpdateDeckPointer();
    // The zone check of the own ship's NPC chasers runs every 4 s; a clock ahead of the tick waits.
    if (tick < zoneCheckClock) return;
    const auto* role = find<Tzor_Role>();
    if (role && role->shipId != 0 && boardedShip && ownMan && boardedShip->id == ownMan->id && boardedShip->type != 7 &&
        tick - zoneCheckClock > 4000) {
        ReportNpcZones();
        UpdateNpcChase();
        zoneCheckClock = tick;
    }
}

void TDask_BoatManager::UpdateDeckPointer() {
    auto* cursor = find<Tzor_Cursor>();
    const auto* windows = find<Tzor_MenuHandler>();
    const auto* map = find<Tzor_MapCtrl>();
    if (!cursor || !windows || !map) return;
    // The fishing pointer (20) shows over the deck's fishing spots as 21, which the map's click takes for
    // a fishing spot (kind 2).
    const bool onSpot = IsPointOnDeckSpot(windows->pointerX + map->viewX, windows->pointerY + map->viewY);
    auto* terrain = find<TVosk_Draw>();
    if (cursor->mode == 20 && onSpot) {
        cursor->SetMode(21);
        if (terrain) terrain->pickedWorkKind = 2;
    } else if (cursor->mode == 21 && !onSpot) {
        cursor->SetMode(20);
        if (terrain) terrain->pickedWorkKind = -1;
    }
}

void TDask_BoatManager::StartShake(uint32_t tick) {
    shaking = true;
    shakeStep = 0;
    shakeClock = tick;
}

std::vector<TDask_BoatManager::DrawEntry> TDask_BoatManager::VisibleEntries(int32_t viewX, int32_t viewY, uint8_t sceneKind) const {
    std::vector<DrawEntry> out;
    if (sceneKind != 0) return out;
    const int32_t left = viewX - 150, top = viewY, right = viewX + 950, bottom = viewY + 740;
    auto inside = [&](int32_t x, int32_t y) { return x >= left && x < right && y >= top && y < bottom; };
    for (int32_t i = 0; i < boatTop; ++i) {
        const TDask_Boat* b = boats[static_cast<size_t>(i)].get();
        if (b && b->drawable && inside(b->x, b->y)) out.push_back({DrawEntry::Player, i, b->x, b->y});
    }
    for (int32_t i = 0; i < npcTop; ++i) {
        const TDask_NpcBoat* n = npcBoats[static_cast<size_t>(i)].get();
        if (n && inside(n->x, n->y)) out.push_back({DrawEntry::Npc, i, n->x, n->y});
    }
    for (int32_t i = 0; i < std::min(equipmentCount, EquipmentCapacity); ++i) {
        const Tmirv_SeaZoneEqu* e = equipment[static_cast<size_t>(i)].get();
        if (e && inside(e->x, e->y)) out.push_back({DrawEntry::Equipment, i, e->x, e->y});
    }
    return out;
}
