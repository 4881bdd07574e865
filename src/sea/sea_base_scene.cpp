/*
 * Passes mouse, key and draw calls on to the layout editor, and finds the bunker hit by a press on
 * the siege map. The input functions act only while the scene kind is 12 and an editor exists;
 * those with a result return false otherwise. The editor is looked up anew in each call and no
 * pointer to it is kept, since a run can end between two calls.
 */
#include "sea/sea_base_scene.h"

#include <algorithm>

#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_base.h"
#include "sea/sea_base_edit.h"
#include "sea/windows/sea_build.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t SbwEditorKind = 12;
constexpr uint8_t SbwLeft = 0, SbwRight = 1;  // the mouse buttons as the routing numbers them
constexpr uint16_t SbwKeyLeft = 37, SbwKeyUp = 38, SbwKeyRight = 39, SbwKeyDown = 40;

bool SbwOnSiegeMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneNumber == seabase::SiegeMap;
}

}  // namespace

// Destroys the editor directly instead of through Close, so no return to the earlier scene kind is
// asked for here.
void EndSeaBaseSession() {
    destroy<TWemo_SeaZoneEdit>();
    ResetSeaBaseState();
}

// While the editor runs, a press of any button counts as handled, also one that does nothing.
bool SeaBaseEditorMouseDown(int32_t kind, uint8_t button, int32_t x, int32_t y) {
    auto* editor = TWemo_SeaZoneEdit::Find();
    if (kind != SbwEditorKind || !editor) return false;
    if (button == SbwLeft) editor->MouseDown(x, y);
    else if (button == SbwRight) editor->RightClick();
    return true;
}

void SeaBaseEditorMouseUp(int32_t kind) {
    if (auto* editor = TWemo_SeaZoneEdit::Find(); editor && kind == SbwEditorKind) editor->MouseUp();
}

void SeaBaseEditorMouseMove(int32_t kind, int32_t x, int32_t y) {
    if (auto* editor = TWemo_SeaZoneEdit::Find(); editor && kind == SbwEditorKind) editor->MouseMove(x, y);
}

bool SeaBaseEditorKey(int32_t kind, uint16_t key) {
    auto* editor = TWemo_SeaZoneEdit::Find();
    if (kind != SbwEditorKind || !editor) return false;
    switch (key) {
        case SbwKeyLeft: editor->ScrollLeft(); return true;
        case SbwKeyRight: editor->ScrollRight(); return true;
        case SbwKeyUp: editor->ScrollUp(); return true;
        case SbwKeyDown: editor->ScrollDown(); return true;
        default: return false;
    }
}

void DrawSeaBaseEditor() {
    // The headquarters may not be fought over now: the editing run ends as Cancel ends it.
    if (auto* window = find<TSea_Build>(); window && TheSeaBaseState().noBattle) return window->CancelClick();
    // Looked up only after the cancel branch has returned, so no editor pointer is held across
    // CancelClick. The elements are drawn before the cursor figure, which therefore lies on top.
    auto* editor = TWemo_SeaZoneEdit::Find();
    const auto* map = find<Tzor_MapCtrl>();
    if (!editor || !map) return;
    editor->DrawElements(map->viewX, map->viewY);
    editor->DrawCursorFigure(map->viewX, map->viewY);
}

bool SeaBaseFacilityClick(int32_t mapX, int32_t mapY) {
    auto* boats = find<TDask_BoatManager>();
    if (!boats || !SbwOnSiegeMap()) return false;
    // A bunker answers a press on its figure's ground: the 18 x 18 cells its layout footprint covers.
    for (int32_t i = 0; i < std::min(boats->equipmentCount, seabase::FacilityCapacity); ++i) {
        Tmirv_SeaZoneEqu* e = boats->equipment[static_cast<size_t>(i)].get();
        if (!e || e->kind != seabase::Bunker) continue;
        // The 4 is the editor's own kind number, while e->kind holds the wire kind (Bunker, 30).
        // Holds leaves out the right and bottom edges. The first bunker that holds the point ends
        // the search, and the press counts as handled even when Click sends nothing.
        const SeaEditRect r = TWemo_SeaZoneEdit::FootprintRect(4, e->x, e->y);
        if (!r.Holds(mapX, mapY)) continue;
        e->Click();
        return true;
    }
    return false;
}
