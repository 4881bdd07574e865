#pragma once
// The ship construction model's ties to the stage: the building scene's frame, drawing and pointer in
// scene kind 5, and the end of a construction with the game stage.
#include <cstdint>

void UnwireShipyard();

// Scene kind 5: the model's frame step, its picture in place of the map, and the pointer.
void ShipBuildingSceneUpdate();
void ShipBuildingSceneDraw();
bool ShipBuildingSceneExists();
// A press with no modal window up; true when the scene took it (scene kind 5 with a model).
bool ShipBuildingSceneMouseDown(int32_t kind, int32_t x, int32_t y);
void ShipBuildingSceneMouseUp(int32_t kind, int32_t x, int32_t y);
