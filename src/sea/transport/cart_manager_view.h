#pragma once
// What the map's draw pass asks of the vehicles: whether the inside of the ridden vehicle replaces the
// map, and the figures seated inside it.
#include <cstdint>

class MapDrawList;

// The riding player looks at the inside of the vehicle and its inside scene is the loaded one.
bool CartInsideShown();
// The riding player looks at the inside of the vehicle (the labels then take their short form).
bool CartRidingView();
// The inside scene's element layers are drawn while the vehicle is under way.
bool CartInsideUnderWay();
// The riders of the player's vehicle at their seats.
void AddCartInsideFigures(MapDrawList& list, int32_t viewX, int32_t viewY);
// The vehicles around the view, and the figure and hover label of one of them.
void AddCartsToDrawList(MapDrawList& list, int32_t viewX, int32_t viewY);
void DrawCartEntry(int32_t slot, int32_t viewX, int32_t viewY);
// The label of the vehicle the pointer rests on (the object under the pointer, when it is a vehicle).
void DrawHoveredCartLabel(const void* underPointer, int32_t viewX, int32_t viewY);
