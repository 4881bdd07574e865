/*
 * Overwrites map, spot and style in one call and shows the window, keeping nothing of an earlier
 * spot.
 */
#include "featurewin/dask_treasure.h"

#include "base/global.h"
#include "ui/form_instance.h"

TDask_Treasure::~TDask_Treasure() { forget<TDask_Treasure>(this); }

void TDask_Treasure::ShowTreasureSpot(uint16_t aMap, uint16_t aX, uint16_t aY, uint8_t aStyle) {
    seaMap = aMap;
    spotX = aX;
    spotY = aY;
    style = aStyle;
    visible = true;
}
