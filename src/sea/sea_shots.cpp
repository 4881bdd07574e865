#include "sea/sea_shots.h"

#include "base/global.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_base.h"
#include "ui/zor_cursor.h"
#include "world/zor_mapctrl.h"

void AttachAmmunitionPointer(Tzor_Cursor& cursor) {
    cursor.hooks.ensureAmmunition = [] { TDask_AmmuManager::Ensure(); };
}

void DrawSeaAmmunition(platform::Surface& back) {
    const auto* map = find<Tzor_MapCtrl>();
    if (!map) return;
    // The ships' balls (the ship control window's draw in a full client), then the thrown objects and
    // their bursts.
    if (const auto* boats = find<TDask_BoatManager>()) boats->DrawShots(back, map->viewX, map->viewY);
    if (auto* ammunition = find<TDask_AmmuManager>()) {
        ammunition->DrawShots(back, map->viewX, map->viewY);
        ammunition->DrawFiresIfAny(back, map->viewX, map->viewY);
    }
    seabase::DrawFacilityShots(back, map->viewX, map->viewY);
}
