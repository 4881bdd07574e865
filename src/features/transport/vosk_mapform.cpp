/*
 * Shifts positions for the maps that have their own offset page.
 */
#include "features/transport/vosk_mapform.h"

#include "base/global.h"

TVosk_MapForm::~TVosk_MapForm() { forget<TVosk_MapForm>(this); }

bool TVosk_MapForm::GetMapOffset(int32_t map, int32_t x, int32_t y, UiPoint& point) {
    // For example, map 15940 at x 15, y 6 gives (200, 80).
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
