/*
 * Passes events from the rest of the client on to the child manager. Each function looks the
 * manager up when it runs and does nothing without one, so the links may be wired before the
 * children exist. Moves go to the own child or to another character's child, depending on who
 * moved. The work pick starts work at the pointer, and a cancelled cursor action clears it.
 */
#include "world/children/child_links.h"

#include "base/global.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/children/child_services.h"
#include "world/children/kid_manager.h"
#include "world/vosk_draw.h"
#include "world/zor_mapctrl.h"

void ChildFollowsMan(Tzor_Man& man, ManManagerHooks::FollowerEvent event) {
    using Event = ManManagerHooks::FollowerEvent;
    auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    const auto* men = find<Tzor_ManManager>();
    const bool own = men && men->OwnCharacter() == &man;
    switch (event) {
        case Event::Walk:
        case Event::WalkPetAlways:
            // FollowParent takes the child's id, hence the offset, and expects the direction
            // between x and y. The jump and speed calls below take the parent's id instead.
            if (own) kids->FollowOwnParent(man.destX, man.destY, man.direction);
            else kids->FollowParent(man.id + TDask_ChildMan::IdOffset, man.destX, man.direction, man.destY);
            break;
        // The own character's walk on the ship's deck: its child moves its place aboard.
        case Event::WalkDisplay:
            if (own) kids->FollowOwnParentAtSea(man.destX, man.destY, man.direction);
            else kids->FollowParent(man.id + TDask_ChildMan::IdOffset, man.destX, man.direction, man.destY);
            break;
        case Event::Jump: kids->JumpWithParent(man.id, man.destX, man.destY); break;
        case Event::Speed: kids->SetChildSpeed(man.id, man.speed); break;
        case Event::GroupSpeed: kids->SetChildSpeed(man.id, man.reportedSpeed); break;
        default: break;
    }
}

void ChildRecoverInnerPower(int64_t innerPower) {
    auto* kids = find<TDask_ChildManager>();
    if (!kids || !kids->ownChild) return;
    // A value equal to the threshold still asks for supplies; only a higher one does not.
    if (innerPower > kids->innerForceThreshold) return;
    kids->UseSupplies(27, static_cast<int32_t>(innerPower), kids->innerForceThreshold);
}

std::function<void()> ChildWorkPickCallback() {
    // Captures nothing and finds every object anew, because it may run long after it was armed.
    return [] {
        auto* kids = find<TDask_ChildManager>();
        auto* draw = find<TVosk_Draw>();
        const auto* menus = find<Tzor_MenuHandler>();
        const auto* map = find<Tzor_MapCtrl>();
        if (!kids || !draw || !menus || !map) return;
        // A pick made for another work kind than the one now chosen is ignored.
        if (!draw->childPicked || draw->pickedWorkKind != kids->workKind) return;
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
        kidsvc::ClearWorkPick();
        const int32_t px = menus->pointerX, py = menus->pointerY;
        const KidHooks& k = TheKidHooks();
        const int32_t viewX = map->viewX, viewY = map->viewY;
        // Pointer plus view offset gives the map point; without the hook the area is -1.
        const int32_t area = k.findWorkArea ? k.findWorkArea(viewX + px, viewY + py, kids->workKind) : -1;
        kids->StartWorkAt(px, py, viewX, viewY, area);
    };
}

void WireChildCursorHooks(Tzor_Cursor& cursor) {
    cursor.hooks.clearChildWork = [] {
        kidsvc::ClearWorkPick();
        if (auto* kids = find<TDask_ChildManager>()) kids->workKind = 0;
    };
}
