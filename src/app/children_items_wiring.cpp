/*
 * Gives the child model, the item windows and the cursor their access to the role, the bag, the
 * settings and the travelling children. WireChildItems fills the hook slots; work on the map runs
 * apart from them, through the callback from ChildWorkPickCallback, which checks the terrain pick,
 * ends it and starts the child's work. ClearWorkPick is shared by that callback, the cursor hook
 * and the child model, so the pick ends the same way for each. The lambdas capture no objects and
 * look them up on each call, so they hold no pointer to a destroyed form.
 */
#include "app/children_items_wiring.h"

#include "account/list_fills.h"
#include "base/global.h"
#include "itemwin/dask_grid.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/vosk_draw.h"
#include "world/zor_mapctrl.h"

namespace {

TDask_KidManager* Travel() { return find<TDask_KidManager>(); }

// The terrain's child-work pick and the chosen work kind end together.
void ClearWorkPick() {
    if (auto* draw = find<TVosk_Draw>()) {
        draw->childPickMode = false;
        draw->childPicked = false;
        draw->childActivity = -1;
    }
}

}  // namespace

void ChildRecoverInnerPower(int64_t innerPower) {
    auto* kids = find<TDask_ChildManager>();
    if (!kids || !kids->ownChild) return;
    // The threshold itself still passes: with a threshold of 5000, a value of 5000 goes on and
    // 5001 returns. The comparison uses the full 64-bit value, before the cast below narrows it.
    if (innerPower > kids->innerForceThreshold) return;
    kids->UseSupplies(27, static_cast<int32_t>(innerPower), kids->innerForceThreshold);
}

std::function<void()> ChildWorkPickCallback() {
    return [] {
        auto* kids = find<TDask_ChildManager>();
        auto* draw = find<TVosk_Draw>();
        const auto* menus = find<Tzor_MenuHandler>();
        const auto* map = find<Tzor_MapCtrl>();
        if (!kids || !draw || !menus || !map) return;
        // A pick made for another work kind than the child's present one is ignored, and its flags
        // stay as they are.
        if (!draw->childPicked || draw->pickedWorkKind != kids->workKind) return;
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
        ClearWorkPick();
        const int32_t px = menus->pointerX, py = menus->pointerY;
        const KidHooks& k = TheKidHooks();
        const int32_t viewX = map->viewX, viewY = map->viewY;
        // Adding the view's origin turns the pointer into a map position: view 1200 and pointer
        // 340 give 1540. Without the hook the area is -1, and the work is still started with that
        // value.
        const int32_t area = k.findWorkArea ? k.findWorkArea(viewX + px, viewY + py, kids->workKind) : -1;
        // The pointer and the view go in separately, not as the sum used for the area search.
        kids->StartWorkAt(px, py, viewX, viewY, area);
    };
}

void WireChildCursorHooks(Tzor_Cursor& cursor) {
    cursor.hooks.clearChildWork = [] {
        ClearWorkPick();
        // ClearWorkPick touches only the terrain's side, so the kind kept by the child manager is
        // put back to 0 here.
        if (auto* kids = find<TDask_ChildManager>()) kids->workKind = 0;
    };
}

void WireChildItems() {
    ChildHooks& h = TheChildHooks();
    h.storeTravelRecord = [](std::string_view entry) {
        if (auto* t = Travel()) t->StoreEntry(entry);
    };
    h.setTravelState = [](int32_t id, uint8_t state) {
        if (auto* t = Travel()) t->SetState(id, state);
    };
    h.showChildOfMan = [](int32_t parentId) -> int32_t {
        auto* t = Travel();
        // Without a travel manager the answer is -1, the other travel hooks simply do nothing.
        return t ? t->ShowChildOfMan(parentId) : -1;
    };
    h.showTravellers = [] {
        if (auto* t = Travel()) t->ShowTravellers();
    };
    h.removeStale = [] {
        if (auto* t = Travel()) t->RemoveStale();
    };
    h.startLine = [](TDask_ChildMan& c) {
        if (auto* t = Travel()) t->StartLine(c);
    };
    h.nextWaypoint = [](TDask_ChildMan& c) {
        if (auto* t = Travel()) t->NextWaypoint(c);
    };
    h.clearWorkPick = ClearWorkPick;

    KidHooks& k = TheKidHooks();
    // A result of 0 from the first removal is taken as nothing removed. The second attempt runs
    // only then, so one call does not take the item from both states.
    k.removeBagItem = [](uint16_t item, int16_t value, uint8_t uses) {
        auto* role = find<Tzor_Role>();
        if (!role) return;
        // The stack left the bag in state 0, or in state 20 when it was offered.
        if (role->RemoveItem(item, static_cast<uint16_t>(value), 0, uses) == 0)
            role->RemoveItem(item, static_cast<uint16_t>(value), 20, uses);
    };
    k.addBagItem = [](uint16_t item, int16_t value, uint8_t uses) {
        // Goes in with state 0, the state that removeBagItem tries first.
        if (auto* role = find<Tzor_Role>()) role->AddItem(item, static_cast<uint16_t>(value), 0, uses);
    };
    k.setParentAttribute = [](int32_t code, int32_t value) {
        if (auto* role = find<Tzor_Role>()) role->SetAttribute(code, value);
    };

    Tzor_ItemForm::Hooks().childOut = [] {
        const auto* kids = find<TDask_ChildManager>();
        return kids && kids->ownChild != nullptr;
    };
    ListFillSources& lists = TheListFillSources();
    // The goods a child can be sent to buy, not what the child already carries.
    lists.childShopItems = [] {
        std::vector<uint16_t> items;
        if (const auto* options = find<Tzor_GameSet>()) options->CollectPurchaseGoods(items);
        return items;
    };
    lists.childTotalItemWeight = [] {
        // Needs only the manager, not an own child; 0 stands for no manager.
        const auto* kids = find<TDask_ChildManager>();
        return kids ? kids->TotalItemWeight() : 0;
    };
    lists.childUsedSlots = [] {
        const auto* kids = find<TDask_ChildManager>();
        return kids ? kids->CountUsedSlots() : 0;
    };
    TDask_Grid::childItemsOf = [](int32_t group) {
        std::vector<TDask_Grid::GridItemEntry> out;
        const auto* kids = find<TDask_ChildManager>();
        // There are four groups, 0 to 3. The check has to come before the cast to size_t below,
        // where -1 would become a huge index.
        if (!kids || group < 0 || group > 3) return out;
        // The entries are copies in slot order, so the grid can keep them while the child's own
        // slots change.
        for (const ChildItemSlot& s : kids->itemGroups[static_cast<size_t>(group)])
            out.push_back({s.item, static_cast<uint16_t>(s.value), s.uses, s.mark});
        return out;
    };
}
