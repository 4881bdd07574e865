/*
 * Joins the child's windows to the child model, the lists and the player's settings by filling
 * hook slots with small lambdas. Requests to show a page all go through OpenChildPage,
 * confirmations from the model go to the open child window, and questions about items go to
 * Tzor_GameSet. Each lambda looks up its target when called and does nothing, or gives false or
 * null, when it is absent. UnwireChildWindow empties the slots again.
 */
#include "app/child_window_wiring.h"

#include <algorithm>

#include "account/feature_choice_child.h"
#include "base/global.h"
#include "society/windows/child_menu_rules.h"
#include "society/windows/dask_childmenu.h"
#include "society/windows/dask_kidsmenu.h"
#include "handlers/helpers.h"
#include "handlers/work_notice_hooks.h"
#include "hud/zor_optionsform.h"
#include "shell/zor_gameset.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/zor_mapobject.h"

namespace {

void OpenChildPage(uint8_t page) { TDask_ChildMenu::Open(page); }

}  // namespace

void ClickChildOnMap(const Tzor_MapObject& object) {
    const auto* kids = find<TDask_ChildManager>();
    // Compares addresses, not ids: the clicked object must be the very pointerHandle inside the
    // own child. Clicks on other map objects fall through without effect.
    if (kids && kids->ownChild && &kids->ownChild->pointerHandle == &object)
        TDask_KidsMenu::ChildClicked(kids->ownChild->id);
}

void WireChildWindow() {
    KidHooks& k = TheKidHooks();
    k.showSkillsPage = [] { OpenChildPage(TDask_ChildMenu::SkillsPage); };
    k.equipConfirmed = [](uint16_t item, int16_t value, int32_t position, uint8_t uses) {
        // The hook counts positions from 1 and the window from 0, so position 1 arrives as 0. The
        // cast keeps the 16 bits of the value, so -1 arrives as 65535.
        if (auto* w = find<TDask_ChildMenu>())
            w->EquipConfirmed(item, static_cast<uint16_t>(value), position - 1, uses);
    };
    k.unequipConfirmed = [](int32_t position) {
        if (auto* w = find<TDask_ChildMenu>()) w->UnequipConfirmed(position - 1);
    };
    ChildListHooks& lists = TheChildListHooks();
    // A purchase trip goes the way a sale trip does.
    lists.prepareShoppingRoute = [] {
        // The city is asked for once, then both stored and returned, so the caller works with the
        // same city that the trip was stored for.
        const int32_t city = TDask_ChildManager::RouteCity();
        StoreChildTrip(city);
        return city;
    };
    lists.copyShoppingRoute = [](int32_t city) { CopyChildTripLine(childmenu::SaleRouteOf(city).first); };
    lists.openPickUpSettings = [] { OpenChildPage(TDask_ChildMenu::PickPage); };
    Tzor_SpecialForm::Hooks().openMaterialFilter = [] { OpenChildPage(TDask_ChildMenu::OwnFilterPage); };
    TheWorkNoticeHooks().recyclesItem = [](uint16_t item) {
        const auto* options = find<Tzor_GameSet>();
        // With option 86 at 0 the discard list is not consulted, even if it still holds the item.
        if (!options || options->Option(86) == 0) return false;
        const auto& list = options->DiscardList;
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    ChildMenuHooks& menu = TheChildMenuHooks();
    menu.isRestricted = [](uint16_t item) {
        auto* options = find<Tzor_GameSet>();
        return options && options->IsRestrictedItem(false, item);
    };
    menu.ownFilterFlags = []() -> uint8_t* {
        auto* options = find<Tzor_GameSet>();
        // Hands out the settings' own array, so writes through the pointer change the settings
        // directly. It is null without settings and must not be kept beyond their life.
        return options ? options->ResourceKeepFlags.data() : nullptr;
    };
    menu.rebuildDiscardList = [] {
        if (auto* options = find<Tzor_GameSet>()) options->RebuildDiscardList();
    };
    TheKidsMenuHooks().acceptableName = [](const std::string& text) { return IsAcceptableName(text); };
}

void UnwireChildWindow() {
    // The slots are emptied one by one because WireChildItems keeps its bag and attribute hooks in
    // the same KidHooks object; resetting it whole would drop those too.
    KidHooks& k = TheKidHooks();
    k.showSkillsPage = nullptr;
    k.equipConfirmed = nullptr;
    k.unequipConfirmed = nullptr;
    ChildListHooks& lists = TheChildListHooks();
    lists.prepareShoppingRoute = nullptr;
    lists.copyShoppingRoute = nullptr;
    lists.openPickUpSettings = nullptr;
    Tzor_SpecialForm::Hooks().openMaterialFilter = nullptr;
    TheWorkNoticeHooks().recyclesItem = nullptr;
    TheChildMenuHooks() = ChildMenuHooks{};
    TheKidsMenuHooks() = KidsMenuHooks{};
}
