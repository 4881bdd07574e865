/*
 * Installs the child window's wiring together with the answers that need the player's settings or
 * the name rules. WireChildren calls WireChildWindow first and then sets its own slots, and
 * UnwireChildren clears in the reverse order, ending with the window. Settings are looked up on
 * each call, so a missing Tzor_GameSet gives false, null or an empty list.
 */
#include "app/children_wiring.h"

#include <algorithm>
#include <vector>

#include "account/list_fills.h"
#include "base/global.h"
#include "handlers/helpers.h"
#include "handlers/work_notice_hooks.h"
#include "shell/zor_gameset.h"
#include "society/windows/child_window_links.h"
#include "society/windows/dask_childmenu.h"
#include "society/windows/dask_kidsmenu.h"
#include "world/children/child_manager.h"

void WireChildren() {
    // WireChildWindow fills some of the same slots, so the assignments below, coming later, are
    // the ones that stay.
    WireChildWindow();
    TheWorkNoticeHooks().recyclesItem = [](uint16_t item) {
        const auto* options = find<Tzor_GameSet>();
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
        return options ? options->ResourceKeepFlags.data() : nullptr;
    };
    menu.rebuildDiscardList = [] {
        if (auto* options = find<Tzor_GameSet>()) options->RebuildDiscardList();
    };
    TheKidsMenuHooks().acceptableName = [](const std::string& text) { return IsAcceptableName(text); };
    // The goods a child can be sent to buy, not what the child already carries.
    TheListFillSources().childShopItems = [] {
        std::vector<uint16_t> items;
        if (const auto* options = find<Tzor_GameSet>()) options->CollectPurchaseGoods(items);
        return items;
    };
}

void UnwireChildren() {
    // Clears this one slot only, since WireChildItems keeps the child's weight and slot counts in
    // the same object.
    TheListFillSources().childShopItems = nullptr;
    TheKidsMenuHooks() = KidsMenuHooks{};
    TheChildMenuHooks() = ChildMenuHooks{};
    TheWorkNoticeHooks().recyclesItem = nullptr;
    UnwireChildWindow();
}
