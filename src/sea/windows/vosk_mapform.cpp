/*
 * Decides which maps have an offset page and when the region map replaces the world map.
 * ShowCityMap sets viewState to 1 first, so every early return leaves the world map chosen.
 */
#include "sea/windows/vosk_mapform.h"

#include "base/global.h"
#include "hud/bolk_mapform.h"
#include "ui/form_instance.h"

TVosk_MapForm::~TVosk_MapForm() { forget<TVosk_MapForm>(this); }

bool TVosk_MapForm::GetMapOffset(int32_t map, int32_t x, int32_t y, UiPoint& point) {
    if (map == 1368 || map == 1640 || (map >= 15935 && map <= 15950)) {
        point = {215 - x, 86 - y};
        return true;
    }
    if (map >= 16081 && map <= 16100) {
        point = {-x - 250, 110 - y};
        return true;
    }
    point = {0, 0};
    return false;
}

void TVosk_MapForm::ShowCityMap(uint8_t sceneKind, int32_t ownMap) {
    viewState = 1;
    if (sceneKind != 1) return;
    // Map 1368 gives 13 and goes on to the region check; 1640 gives 16 and stops.
    const int32_t city = ownMap / 100;
    if (city != 0 && city != 13 && city != 28 && city != 33 && city != 81 && city != 82) return;
    // The region map window (made and registered when absent) shows the map's region plan instead.
    if (!find<Tzor_MenuHandler>() || !TBolk_MapForm::IsRegionMap(ownMap)) return;
    FormInstance<TBolk_MapForm>().ShowRegion();
    viewState = 2;
}
