#pragma once
// The shipyard's building scene (scene kind 5) as the stage runs it: the construction model's frame,
// drawing and pointer, and the end of a construction with the game stage.
#include <cstdint>

// The game stage ends: a construction under way ends with it.
void EndShipBuildingScene();

// Scene kind 5: the model's frame step, its picture in place of the map, and the pointer.
void ShipBuildingSceneUpdate();
void ShipBuildingSceneDraw();
bool ShipBuildingSceneExists();
// A press with no modal window up; true when the scene took it (scene kind 5 with a model).
bool ShipBuildingSceneMouseDown(int32_t kind, int32_t x, int32_t y);
void ShipBuildingSceneMouseUp(int32_t kind, int32_t x, int32_t y);
