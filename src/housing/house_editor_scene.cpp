/*
 * Joins the house layout editor to the running scene, its windows and the message sender.
 * AttachHouseEditor must run first, since it fills the editor's callbacks; after that the update,
 * mouse and arrow key functions look the editor up on every call and do nothing unless it is open.
 * The pointer position goes to the engine's grid before the editor or the drawing uses it.
 */
#include "housing/house_editor_scene.h"

#include <array>
#include <vector>

#include "base/global.h"
#include "housing/house_draw.h"
#include "housing/house_editor.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/windows/mirv_gameboard.h"
#include "featurewin/npc_services.h"
#include "housing/windows/rald_homestock.h"
#include "housing/windows/rald_homework.h"
#include "housing/handlers/house_common.h"
#include "net/msgsender.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr uint8_t HeEditingKind = 9;
constexpr uint8_t HeLeftButton = 0, HeRightButton = 1;

KHouseEditor* HeOpenEditor() {
    auto* editor = find<KHouseEditor>();
    return editor && editor->IsOpen() ? editor : nullptr;
}

void HeSetSceneKind(uint8_t kind) {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = kind;
}

}  // namespace

void AttachHouseEditor() {
    auto* editor = find<KHouseEditor>();
    if (!editor) return;
    editor->Attach();
    editor->setSceneKind = HeSetSceneKind;
    // The sender is looked up when the editor sends, not when it is attached, so one made later is
    // still found and a missing one sends nothing.
    editor->sendLayout = [](const std::string& payload) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseInteriorData(2, payload);
    };
    editor->sendClose = [] {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseInteriorRequest(3);
    };
    editor->stockChanged = [] {
        if (auto* form = find<TRALD_HomeWorkForm>()) form->Refresh();
    };
}

void HouseEditorSceneUpdate() {
    KHouseEditor* editor = HeOpenEditor();
    const auto* windows = find<Tzor_MenuHandler>();
    if (!editor || !windows) return;
    editor->Engine().Grid.SetPointer(windows->pointerX, windows->pointerY);
    editor->Tick(windows->pointerX, windows->pointerY);
}

// Drawing asks for a shown scene, not for an open editor, so it sets the pointer itself: the
// update returns early when no editor is open.
void HouseEditorSceneDraw() {
    auto* draw = find<TRALD_KDraw>();
    if (!draw || !draw->sceneShown) return;
    KInteriorEngine& engine = *draw->engine;
    if (const auto* windows = find<Tzor_MenuHandler>()) engine.Grid.SetPointer(windows->pointerX, windows->pointerY);
    engine.DrawEditingScene(engine.Grid.ViewX, engine.Grid.ViewY);
}

bool HouseEditorMouseDown(int32_t sceneKind, uint8_t button, const Tzor_MenuHandler& windows) {
    if (sceneKind != HeEditingKind) return false;
    KHouseEditor* editor = HeOpenEditor();
    if (!editor) return false;
    // A press on a window is the window's.
    if (dynamic_cast<const Tzor_GrBasic*>(windows.UnderPointer())) return false;
    if (button == HeLeftButton) editor->Press();
    else if (button == HeRightButton) editor->RightClick();
    return true;
}

// There is no window test here, unlike the press: a press begun on the scene must end even when
// the pointer has moved onto a window.
void HouseEditorMouseUp(int32_t sceneKind, uint8_t button) {
    if (sceneKind != HeEditingKind || button != HeLeftButton) return;
    if (KHouseEditor* editor = HeOpenEditor()) editor->Release();
}

void HouseEditorArrowKey(uint16_t key) {
    KHouseEditor* editor = HeOpenEditor();
    if (!editor) return;
    // Left, up, right, down (37..40) are the view's directions 3, 1, 4, 2.
    static constexpr int32_t directions[] = {3, 1, 4, 2};
    // Key 38 picks directions[1], which is 1, up; the range test keeps the index within 0..3.
    if (key >= 37 && key <= 40) editor->ScrollView(directions[key - 37]);
}
