/*
 * Forwards frame ticks, drawing and pointer events to the ship construction model, looking it up
 * each time so that every call is harmless without one. The model in turn reaches the control
 * panel and the confirmation dialog through two hooks.
 */
#include "app/shipyard_wiring.h"

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/build_ship.h"
#include "hud/zor_controlform.h"
#include "media/zor_graph.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// The control panel gives way to the building panel while the scene lasts.
void ShowControlPanelForShipyard(bool shown) {
    auto* windows = find<Tzor_MenuHandler>();
    auto* panel = find<Tzor_ControlForm>();
    if (!windows || !panel) return;
    // The opposite request is withdrawn first, so a hide and a show of the same panel are not both
    // left pending.
    if (shown) {
        windows->UnqueueHide(panel);
        windows->QueueShow(panel);
    } else {
        windows->UnqueueShow(panel);
        windows->QueueHide(panel);
    }
}

}  // namespace

void ShipBuildingSceneUpdate() {
    if (auto* model = find<TDask_BuildShip>()) model->Tick(FrameTick);
}

void ShipBuildingSceneDraw() {
    if (auto* model = find<TDask_BuildShip>()) model->Draw(SceneFramePic);
}

bool ShipBuildingSceneExists() { return find<TDask_BuildShip>() != nullptr; }

bool ShipBuildingSceneMouseDown(int32_t kind, int32_t x, int32_t y) {
    // For example, kind 4 returns false at once, and so does kind 5 without a model, leaving the
    // press to the caller; kind 5 with a model returns true wherever the press landed.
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

void WireShipyard() {
    BuildShipHooks& hooks = TheBuildShipHooks();
    hooks.showControlPanel = ShowControlPanelForShipyard;
    hooks.askWithId = [](int32_t id, const std::string& prompt, std::function<void(bool, int32_t)> answer) {
        if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, prompt, std::move(answer));
    };
}

void UnwireShipyard() {
    BuildShipHooks& hooks = TheBuildShipHooks();
    hooks.showControlPanel = nullptr;
    hooks.askWithId = nullptr;
    destroy<TDask_BuildShip>();  // a construction ends with the game stage
}
