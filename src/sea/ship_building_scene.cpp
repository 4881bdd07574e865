/*
 * Passes updates, drawing and pointer events to the construction model, looked up at each call, so
 * after EndShipBuildingScene they do nothing.
 */
#include "sea/ship_building_scene.h"

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_graph.h"
#include "sea/build_ship.h"

void ShipBuildingSceneUpdate() {
    if (auto* model = find<TDask_BuildShip>()) model->Tick(FrameTick);
}

void ShipBuildingSceneDraw() {
    if (auto* model = find<TDask_BuildShip>()) model->Draw(SceneFramePic);
}

bool ShipBuildingSceneExists() { return find<TDask_BuildShip>() != nullptr; }

// True means a model took the press, even if it hit nothing; false leaves it to the caller.
bool ShipBuildingSceneMouseDown(int32_t kind, int32_t x, int32_t y) {
    if (kind != 5) return false;
    auto* model = find<TDask_BuildShip>();
    if (!model) return false;
    model->MouseDown(x, y);
    return true;
}

void ShipBuildingSceneMouseUp(int32_t kind, int32_t x, int32_t y) {
    if (kind != 5) return;
    if (auto* model = find<TDask_BuildShip>()) model->MouseUp(x, y);
}

void EndShipBuildingScene() { destroy<TDask_BuildShip>(); }
