// Fires, splashes and explosions of a sea battle, deck fires and rain: where they appear and when they go.
#include "base/frametick.h"
#include "base/global.h"
#include "features/sea/dask_boatmanager.h"
#include "world/zor_mapctrl.h"

// Up to two effects come out of one hit, each at the hit point plus a fixed offset. A type 3 ship
// hit at (1000, 1000) with hitKind 2 gets kind 3 at (895, 815) and kind 7 at (865, 830); hitKind 1
// replaces only the first of these. Types outside 1..6 add nothing.
void TDask_BoatManager::ShowHitEffects(int32_t shotId, uint8_t shipType, int32_t x, int32_t y, int32_t hitShipId, uint8_t hitKind) {
    auto add = [&](int32_t kind, int32_t dx, int32_t dy) { AddFireEffect(shotId, kind, x + dx, y + dy, hitShipId); };
    if (shipType < 1 || shipType > 6) return;
    if (hitKind == 1) add(10, -45, -65);
    else if (shipType <= 2) add(2, -105, -185);
    else if (shipType <= 4) add(3, -105, -185);
    else add(9, -55, -140);
    if (shipType == 3 || shipType == 4) add(7, -135, -170);
    if (shipType == 5 || shipType == 6) add(8, -155, -170);
}

// Takes the lowest free slot and returns its index; with every slot taken the effect is dropped
// and -1 comes back.
int32_t TDask_BoatManager::AddFireEffect(int32_t effectId, int32_t kind, int32_t x, int32_t y, int32_t shipId) {
    for (int32_t i = 0; i < FireCapacity; ++i) {
        auto& f = fires[static_cast<size_t>(i)];
        if (f) continue;
        f = std::make_unique<TDask_AmmuFire>();
        f->kind = kind;
        f->x = x;
        f->y = y;
        f->shotId = effectId;
        f->shipId = FindAnyBoat(shipId) ? shipId : 0;
        f->start = FrameTick;
        // fireTop stays one past the highest used slot, because UpdateEffects looks at no slot
        // from there on.
        if (i >= fireTop) fireTop = i + 1;
        fireEffects = true;
        return i;
    }
    return -1;
}

bool TDask_BoatManager::IsNearView(int32_t x, int32_t y) const {
    const auto* map = find<Tzor_MapCtrl>();
    if (!map) return false;
    // Half-open box around the view origin: with viewX 1000, x from 200 to 2199 counts as near.
    return x >= map->viewX - 800 && x < map->viewX + 1200 && y >= map->viewY - 600 && y < map->viewY + 600;
}

void TDask_BoatManager::ClearDamageFires() {
    for (auto& f : damageFires) f.reset();
    damageFiresShown = false;
}

void TDask_BoatManager::UpdateEffects(uint32_t tick) {
    if (fireEffects) {
        for (int32_t i = 0; i < fireTop; ++i) {
            auto& f = fires[static_cast<size_t>(i)];
            if (f && f->Finished(tick)) f.reset();
        }
        while (fireTop > 0 && !fires[static_cast<size_t>(fireTop - 1)]) --fireTop;
        if (fireTop == 0) fireEffects = false;
    }
}

void TDask_BoatManager::TrimFireSlots() {
    while (fireTop > 0 && !fires[static_cast<size_t>(fireTop - 1)]) --fireTop;
}

void TDask_BoatManager::DrawEffects(int32_t, int32_t) {}
