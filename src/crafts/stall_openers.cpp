/*
 * Connects the street and portable stall windows to the client's hooks. WireStalls installs the
 * callbacks and UnwireStalls takes them out again, so the registration names in both must stay
 * identical. The street stall opens through OpenStreetStall, which can refuse, while the portable
 * one opens directly; either way the bag closes only after the stall window was shown.
 */
#include "crafts/stall_openers.h"

#include <functional>
#include <string>
#include <string_view>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/stall_forms.h"
#include "player/item_use_frame.h"
#include "player/role_stalls.h"
#include "player/rule_tables.h"

namespace {

// A missing RoleStallStock counts as level 0, which OpenStreetStall refuses.
int32_t OwnTradeLevel() {
    const auto* stock = find<RoleStallStock>();
    return stock ? stock->level : 0;
}

// The portable stock window follows every change of the store while it is open.
void RefreshPortableStockLine(const StallEntry& entry, int32_t mode, bool onlyVisible) {
    // With onlyVisible set, a window that exists but is hidden is left unrefreshed.
    auto* w = find<TK_StallInOutItemForm>();
    if (w && (!onlyVisible || w->visible)) w->RefreshEntry(entry, mode);
}

void CloseBagWindow() {
    if (auto& close = Tzor_ItemUse::Hooks().closeBag) close();
}

}  // namespace

bool OpenStreetStall() {
    if (OwnTradeLevel() == 0) {
        notices::Notice("商道等级不足"_gbk, 0);
        return false;
    }
    TB_StallInOutItemForm::Open().Show();
    return true;
}

void WireStalls() {
    AbortActionHooks().closeStallWindows = [] { CloseStreetStallWindows(); };
    TheStallStockHooks().refreshPortableEntry = RefreshPortableStockLine;

    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    use.openFeature.Register("street stall", [](uint16_t, int32_t) {
        if (OpenStreetStall()) CloseBagWindow();
    });
    use.openFeature.Register("portable stall", [](uint16_t, int32_t) {
        TK_StallInOutItemForm::Open().Show();
        CloseBagWindow();
    });
}

void UnwireStalls() {
    AbortActionHooks().closeStallWindows = nullptr;
    TheStallStockHooks().refreshPortableEntry = nullptr;
    Tzor_ItemUse::Hooks().openFeature.Unregister("street stall");
    Tzor_ItemUse::Hooks().openFeature.Unregister("portable stall");
}
