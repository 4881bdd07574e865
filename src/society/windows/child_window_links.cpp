/*
 * Fills the hook tables of the child model, the item windows and the list sources with functions
 * that reach the own child's window and data. The hooks capture nothing and look up the window or
 * manager on each call, so either may come and go while the hooks stay set. WireChildWindow sets
 * them and UnwireChildWindow empties the same set. A map click takes its own path, through
 * ClickChildOnMap.
 */
#include "society/windows/child_window_links.h"

#include "account/feature_choice_child.h"
#include "account/list_fills.h"
#include "base/global.h"
#include "hud/zor_optionsform.h"
#include "itemwin/dask_grid.h"
#include "itemwin/zor_itemform.h"
#include "society/windows/child_menu_rules.h"
#include "society/windows/dask_childmenu.h"
#include "society/windows/dask_kidsmenu.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/zor_mapobject.h"

namespace {

void OpenChildPage(uint8_t page) { TDask_ChildMenu::Open(page); }

}  // namespace

void ClickChildOnMap(const Tzor_MapObject& object) {
    const auto* kids = find<TDask_ChildManager>();
    // The comparison is by address: the clicked object must be the own child's pointerHandle
    // member itself. A click on another child's object does nothing.
    if (kids && kids->ownChild && &kids->ownChild->pointerHandle == &object)
        TDask_KidsMenu::ChildClicked(kids->ownChild->id);
}

void WireChildWindow() {
    KidHooks& k = TheKidHooks();
    k.showSkillsPage = [] { OpenChildPage(TDask_ChildMenu::SkillsPage); };
    // The model's positions start at 1 and the window is given them from 0, hence the minus one.
    // The cast keeps the bits of value, so -1 arrives as 65535. With no window open the
    // confirmation has no effect here.
    k.equipConfirmed = [](uint16_t item, int16_t value, int32_t position, uint8_t uses) {
        if (auto* w = find<TDask_ChildMenu>())
            w->EquipConfirmed(item, static_cast<uint16_t>(value), position - 1, uses);
    };
    k.unequipConfirmed = [](int32_t position) {
        if (auto* w = find<TDask_ChildMenu>()) w->UnequipConfirmed(position - 1);
    };
    ChildListHooks& lists = TheChildListHooks();
    // A purchase trip goes the way a sale trip does.
    lists.prepareShoppingRoute = [] {
        // The city is stored for the trip before it is returned to the caller.
        const int32_t city = TDask_ChildManager::RouteCity();
        StoreChildTrip(city);
        return city;
    };
    // Of the three travel lines the first one is copied here, and an unknown city yields 0 for it.
    lists.copyShoppingRoute = [](int32_t city) { CopyChildTripLine(childmenu::SaleRouteOf(city).first); };
    lists.openPickUpSettings = [] { OpenChildPage(TDask_ChildMenu::PickPage); };
    Tzor_SpecialForm::Hooks().openMaterialFilter = [] { OpenChildPage(TDask_ChildMenu::OwnFilterPage); };

    Tzor_ItemForm::Hooks().childOut = [] {
        const auto* kids = find<TDask_ChildManager>();
        return kids && kids->ownChild != nullptr;
    };
    ListFillSources& fills = TheListFillSources();
    fills.childTotalItemWeight = [] {
        const auto* kids = find<TDask_ChildManager>();
        return kids ? kids->TotalItemWeight() : 0;
    };
    fills.childUsedSlots = [] {
        const auto* kids = find<TDask_ChildManager>();
        return kids ? kids->CountUsedSlots() : 0;
    };
    TDask_Grid::childItemsOf = [](int32_t group) {
        std::vector<TDask_Grid::GridItemEntry> out;
        const auto* kids = find<TDask_ChildManager>();
        // Groups are numbered 0 to 3 here, unlike the filter groups 1 to 4. A group outside that
        // range, or no manager, gives an empty list, and the check also protects the index below.
        if (!kids || group < 0 || group > 3) return out;
        for (const ChildItemSlot& s : kids->itemGroups[static_cast<size_t>(group)])
            out.push_back({s.item, static_cast<uint16_t>(s.value), s.uses, s.mark});
        return out;
    };
}

// A hook added to WireChildWindow needs its reset here too, or it would go on being called after
// the unwiring.
void UnwireChildWindow() {
    KidHooks& k = TheKidHooks();
    k.showSkillsPage = nullptr;
    k.equipConfirmed = nullptr;
    k.unequipConfirmed = nullptr;
    ChildListHooks& lists = TheChildListHooks();
    lists.prepareShoppingRoute = nullptr;
    lists.copyShoppingRoute = nullptr;
    lists.openPickUpSettings = nullptr;
    Tzor_SpecialForm::Hooks().openMaterialFilter = nullptr;
    Tzor_ItemForm::Hooks().childOut = nullptr;
    ListFillSources& fills = TheListFillSources();
    fills.childTotalItemWeight = nullptr;
    fills.childUsedSlots = nullptr;
    TDask_Grid::childItemsOf = nullptr;
}
